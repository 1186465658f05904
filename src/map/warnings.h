#pragma once
// The map plots of the traffic table: the areas named by weather-service bulletins, and who is
// exchanging messages with whom.
#include <string>

#include "station/world.h"

namespace kite::map {
// Marks the areas of every unexpired weather-service bulletin of the traffic table, oldest
// first, in its severity's colour (WARN 4, WATCH 6, ADVIS 2, DRILL 5, TEST 1, CANCL 0).
void PlotWarningAreas(station::World& w);
// WX DISPLAYS No-countys: the warned areas shown or not.
void ToggleWarningAreas(station::World& w);
// Circles (and fills, in the colour modes) every place label of the map in memory whose
// characters from `start` over `length` are `name`; a name "SS_STATE" stands for every label
// of that state and the state's own label.
void MarkArea(station::World& w, int start, int length, const std::string& name, int colour);
// The traffic plot: every sender and addressee of the traffic table drawn, and a link between
// the two when both are in the station table.
void PlotTraffic(station::World& w);
}  // namespace kite::map
