#pragma once
#include <string>

#include "station/world.h"

namespace kite::map {
// Captures the small pointer image used for the cursor.
void CapturePointer(station::World& w);
}  // namespace kite::map
