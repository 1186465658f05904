#pragma once
#include <string>

#include "core/world.h"

namespace kite::map {
// Loads the map lists; applies the list default view when the start-up asked for it.
void LoadMapLists(core::World& w);
// The map defaults applied after the ports are opened.
void ApplyMapDefaults(core::World& w);
}  // namespace kite::map
