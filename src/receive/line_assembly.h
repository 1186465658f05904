#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {
// One receive step: reads a line from the TNC port and hands it to the dispatcher.
void ReceiveStep(core::World& w);
}  // namespace kite::receive
