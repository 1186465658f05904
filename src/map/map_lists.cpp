// The map lists: the maps chosen by the centre and range of the view.
#include "map/map_lists.h"

namespace kite::map {
// No map list is read: the view keeps its configured defaults.
void LoadMapLists(station::World&) {}
void ApplyMapDefaults(station::World&) {}
}  // namespace kite::map
