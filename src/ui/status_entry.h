#pragma once
// The own status text, as the operator types it (INPUT MYdata Status).
#include "station/world.h"

namespace kite::ui {

// Shows the status in force and asks for a new one; a new text (while the station is not
// locked) becomes the own status line and goes out at once, the status period starting short.
void EnterStatus(station::World& w);

}  // namespace kite::ui
