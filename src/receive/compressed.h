#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {

// Rewrites a compressed position (table character, at position p of the line) into the plain
// layout.
void DecodeCompressed(core::World& w, char table, std::string& line, int p);

}  // namespace kite::receive
