#pragma once
// The grids drawn over the map: the Maidenhead grid squares with the cursor's locator, the CAP
// grid of the sectional charts, and the mile markers along a route.
#include <string>

#include "station/world.h"

namespace kite::map {
// The six-character locator of a position (longitude positive west): "FM19ma" for 39 N 77 W.
std::string MaidenheadLocator(float lat, float lon);
// The cursor's locator at row 4 and in the row-4 status field; with `draw` the grid lines in
// colour 1 across the screen (2 by 1 degrees; 20 by 10 at ranges of 600 and more).
void GridSquares(station::World& w, bool draw);

// The CAP grid of "SYSTEM\CAPGRID.dat" (read once) in the view, as its mode says: 0 automatic
// (ranges up to 16 and an eighth of the map's size; `map_size` 0 takes the current map's), 1
// always, 2 never. Far out the charts are outlined and named; closer in, lines every eighth of
// a degree, and the cells of the chart under the cursor are numbered.
void DrawCapGrid(station::World& w, float map_size = 0);

// Mile markers of "SYSTEM\MM-DATA.DAT" along a route ("VA95"): a circle and the mile every 2,
// 5, 10 or 20 miles by the range. An answer ending in "?" lists the routes of that state
// instead. False when the file or the route is not found. The answer is kept as the default of
// the next question.
bool DrawMileMarkers(station::World& w, const std::string& answer);
// How the capital grid is drawn: 0 automatically (at small ranges), 1 always, 2 never.
void SetCapGridMode(station::World& w, int mode);
}  // namespace kite::map
