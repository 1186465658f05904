#pragma once
#include <string>

#include "core/world.h"

namespace kite::messaging {

// A message or bulletin at position p of the packet, from source (padded to 9).
void ReceiveMessage(core::World& w, std::string& packet, int p, const std::string& source9);

}  // namespace kite::messaging
