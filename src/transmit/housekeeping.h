#pragma once
#include "station/world.h"
#include "transmit/beacons.h"

namespace kite::transmit {
// The clock-driven step of the main loop, run every 4.5 to 5.5 seconds; the outgoing messages
// go with the beacons.
void Housekeeping(station::World& w, const OutgoingMessages& messages = {});
// A change of the clock hour: the path filter relaxes, the hourly counts roll over, an old DF
// report is cancelled and the traffic list gets a time mark.
void HourTick(station::World& w);
}  // namespace kite::transmit
