#pragma once
#include <string>

#include "core/world.h"

namespace kite::map {
// Draws the map for the current view.
void DrawMap(core::World& w);
}  // namespace kite::map
