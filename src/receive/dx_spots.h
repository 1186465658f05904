#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {

// A DX-cluster spot in the line, P the header's ":".
void DecodeDxSpot(core::World& w, const std::string& line, int p);
// Position text of a call prefix (empty when not found).
std::string LookUpPrefix(core::World& w, const std::string& key);

}  // namespace kite::receive
