#pragma once
#include <string>

#include "receive/dispatch.h"
#include "station/world.h"

namespace kite::receive {
// Rewrites a report's information field into the record layout and builds CandidateRecord;
// sets PositionUpdate for a position and leaves the status text of anything else.
void NormaliseReport(station::World& w, std::string& line, Packet& p);
}  // namespace kite::receive
