#pragma once
#include <string>

#include "station/world.h"

namespace kite::map {
// Draws the map for the current view.
void DrawMap(station::World& w);
}  // namespace kite::map
