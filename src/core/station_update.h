#pragma once
#include <string>

#include "core/world.h"

namespace kite::core {
// Stores WorkRecord as the record of CurrentStation and plots it.
void UpdateStation(World& w);
}  // namespace kite::core
