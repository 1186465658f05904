#include "map/map_lists.h"

namespace kite::map {
// Not built yet: map lists come with the map issues.
void LoadMapLists(core::World&) {}
void ApplyMapDefaults(core::World&) {}
}  // namespace kite::map
