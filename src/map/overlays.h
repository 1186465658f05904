#pragma once
#include <string>

#include "core/world.h"

namespace kite::map {
// A coded reference position ("4000" latitude) replaced from the points table.
void ReferencePoint(core::World& w, std::string& record);
}  // namespace kite::map
