#pragma once
// The station update: the record a decoder built is stored, filtered, plotted and tracked.
#include <string>

#include "station/world.h"

namespace kite::receive {
// Stores WorkRecord as the record of CurrentStation and plots it.
void UpdateStation(station::World& w);
// Moves the view so that a followed station at (lat, lon) stays in it; true when it moved.
bool FollowStation(station::World& w, double lat, double lon);
}  // namespace kite::receive
