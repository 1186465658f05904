#pragma once
#include <string>

#include "core/world.h"

namespace kite::core {
// Refreshes the line of a changed station or status on an open page (" Pos", " Bcn").
void LiveLineRefresh(World& w, const std::string& kind);
}  // namespace kite::core
