#pragma once
#include <string>

#include "station/world.h"

namespace kite::ui {
// The INPUT menu's DF command.
void EnterDfReport(station::World& w);
// The bearing question of a DF report ("0" is the omni report, empty none).
std::string AskDfBearing(station::World& w);
// The bearing report of an answer other than "0": its quality is asked, and the DF symbol and
// "/" + bearing + "/9" + range + quality + "/DFreport" from column 45 go into `rec`; false when
// no bearing came of the answer.
bool EnterDfBearing(station::World& w, station::StationRecord& rec, const std::string& answer);
// The INPUT menu's power-height-gain entry ("PHG") and the omni DF report ("DFS").
void EnterPhg(station::World& w, const std::string& mode);
}  // namespace kite::ui
