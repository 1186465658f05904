#pragma once
#include "station/world.h"

namespace kite::ui {
// CONTROLS-Cw: "CW COMMANDS:  Enable,  Disable,   Setspeed, Test".
void CwMenu(station::World& w);
}  // namespace kite::ui
