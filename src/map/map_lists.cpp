#include "map/map_lists.h"

namespace kite::map {
// Not built yet: map lists come with the map issues.
void LoadMapLists(station::World&) {}
void ApplyMapDefaults(station::World&) {}
}  // namespace kite::map
