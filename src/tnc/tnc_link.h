#pragma once
#include <string>

#include "core/world.h"

namespace kite::tnc {
// Opens the serial ports and initialises the TNC.
void OpenPorts(core::World& w);
}  // namespace kite::tnc
