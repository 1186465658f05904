#pragma once
#include "station/world.h"

namespace kite::app {

// One receive step: reads a line from the TNC port and hands it to the receive path
// (receive::ReceiveLine). Does nothing when no byte is waiting.
void ReceiveStep(station::World& w);

}  // namespace kite::app
