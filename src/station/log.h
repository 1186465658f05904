#pragma once
#include <string>

#include "station/world.h"

namespace kite::station {
// Appends a line to the chronological log: a full log drops its first line; selected lines are
// printed; a "%" word and, with CW notices on, the line itself are sounded in Morse.
void LogAppend(World& w, const std::string& text);
}  // namespace kite::station
