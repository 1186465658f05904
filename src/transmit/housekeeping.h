#pragma once
#include "core/world.h"

namespace kite::transmit {
// The clock-driven step of the main loop, run every 4.5 to 5.5 seconds.
void Housekeeping(core::World& w);
// A change of the clock hour: the path filter relaxes and the hourly counts roll over.
void HourTick(core::World& w);
}  // namespace kite::transmit
