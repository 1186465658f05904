#pragma once
// Weather drawn over the map: the weather-service zones and the wind field interpolated from
// every weather-reporting station; and the DF fade plot of the DF reports.
#include "station/world.h"

namespace kite::map {
// A colour-15 circle for every zone of "NWSzones.txt". False when the file cannot be read.
bool DrawZones(station::World& w);
// The wind field: on a grid of points a line towards where the wind of the nearby weather
// stations blows (weighted by the inverse square of the distance) and a dot.
void DrawWindField(station::World& w);
// The DF fade plot: the DF reports of the chosen strengths as filled circles, weakest first;
// the plot mode becomes 3 (the DF reports' circles) afterwards.
void DfFadePlot(station::World& w);
}  // namespace kite::map
