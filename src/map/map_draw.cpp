// Map drawing: the map files of the current view drawn on the screen.
#include "map/map_draw.h"

namespace kite::map {
// No map is drawn: the text layer is all the screen shows.
void DrawMap(station::World&) {}
}  // namespace kite::map
