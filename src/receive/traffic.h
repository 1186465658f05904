#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {

// Stores other stations' traffic (addressee at p+1..p+9, text from p+11).
void StoreTraffic(core::World& w, const std::string& packet, int p, const std::string& source,
                  const std::string& addressee);

}  // namespace kite::receive
