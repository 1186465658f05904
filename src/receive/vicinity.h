#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

// Places CurrentStation near the station it was heard through; true when the position is an
// estimate.
bool PlaceInVicinity(station::World& w, const std::string& line, int s);

}  // namespace kite::receive
