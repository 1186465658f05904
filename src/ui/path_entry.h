#pragma once
#include "station/world.h"

namespace kite::ui {
// Reads the TNC's path and asks for a new one ("Enter a new path").
void EnterPath(station::World& w);
}  // namespace kite::ui
