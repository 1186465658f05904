#pragma once
#include "station/world.h"

namespace kite::ui {
// Asks for a preset slot (3, 5, 7 or 9) and keeps the current view in it.
void SaveCurrentView(station::World& w);
}  // namespace kite::ui
