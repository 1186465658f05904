#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

// Rewrites a compressed position (table character, at position p of the line) into the plain
// layout.
void DecodeCompressed(station::World& w, char table, std::string& line, int p);

}  // namespace kite::receive
