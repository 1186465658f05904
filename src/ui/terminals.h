#pragma once
#include "station/world.h"

namespace kite::ui {
// OPERATIONS-COMM: "GPS, WX, DF or TNC port".
void Terminal(station::World& w);
}  // namespace kite::ui
