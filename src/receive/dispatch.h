#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {
// The packet dispatcher: recognises local-device lines, parses the header, applies the filters
// and hands the information field to its decoder.
void DoRcvPkt(core::World& w, std::string& line);
}  // namespace kite::receive
