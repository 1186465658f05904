#include "map/map_draw.h"

namespace kite::map {
// Not built yet: map drawing comes with the map issues.
void DrawMap(station::World&) {}
}  // namespace kite::map
