#pragma once
#include <string>

#include "station/world.h"

namespace kite::map {
// A coded reference position ("4000" latitude) replaced from the points table.
void ReferencePoint(station::World& w, std::string& record);
}  // namespace kite::map
