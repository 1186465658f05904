#pragma once
#include <string>

#include "station/world.h"

namespace kite::ui {
// The INPUT menu's DF command.
void EnterDfReport(station::World& w);
// The INPUT menu's power-height-gain entry ("PHG") and the omni DF report ("DFS").
void EnterPhg(station::World& w, const std::string& mode);
}  // namespace kite::ui
