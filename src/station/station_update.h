#pragma once
#include <string>

#include "station/world.h"

namespace kite::station {
// Stores WorkRecord as the record of CurrentStation and plots it.
void UpdateStation(World& w);
// Moves the view so that a followed station at (lat, lon) stays in it; true when it moved.
bool FollowStation(World& w, double lat, double lon);
}  // namespace kite::station
