#pragma once
#include <string>

#include "station/world.h"

namespace kite::map {
// Loads the map lists; applies the list default view when the start-up asked for it.
void LoadMapLists(station::World& w);
// The map defaults applied after the ports are opened.
void ApplyMapDefaults(station::World& w);
}  // namespace kite::map
