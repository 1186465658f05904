#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {

// Places CurrentStation near the station it was heard through; true when the position is an
// estimate.
bool PlaceInVicinity(core::World& w, const std::string& line, int s);

}  // namespace kite::receive
