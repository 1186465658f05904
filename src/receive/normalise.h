#pragma once
#include <string>

#include "core/world.h"
#include "receive/dispatch.h"

namespace kite::receive {
// Rewrites a report's information field into the record layout and builds CandidateRecord;
// sets PositionUpdate for a position and leaves the status text of anything else.
void NormaliseReport(core::World& w, std::string& line, Packet& p);
}  // namespace kite::receive
