#pragma once
// The own GPS reached through a gpsd daemon on the auxiliary port: its sentences take the road
// of GPS lines on the TNC port.
#include "station/world.h"

namespace kite::platform {
class GpsdPort;
}

namespace kite::app {

// Hands every sentence the daemon delivered to the receive step, one line at a time; opens a
// daemon port named on the command line at its first use. True when a sentence came.
bool GpsdStep(station::World& w);

// The auxiliary port when it is a gpsd daemon's, else null.
platform::GpsdPort* GpsdPortOf(station::World& w);

}  // namespace kite::app
