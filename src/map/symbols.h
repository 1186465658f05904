#pragma once
#include <string>

#include "core/world.h"

namespace kite::map {
// Captures the small pointer image used for the cursor.
void CapturePointer(core::World& w);
}  // namespace kite::map
