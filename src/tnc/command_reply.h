#pragma once
// The TNC's replies to commands. A TNC in command mode goes on printing the packets it hears:
// those lines are no reply, and they are kept for the receive step instead of being lost.
#include <string>

#include "station/world.h"

namespace kite::tnc {

// True for a line in the form of a heard packet: a call sign (after a dual-port "p1 " or
// "p2 "), ">", and a ":" further on.
bool IsHeardLine(const std::string& line);
// The next line of the TNC that is no heard packet (empty when none came within `timeout`);
// the heard packets read meanwhile are added to `heard`, each ended by a carriage return.
std::string ReadReply(station::World& w, double timeout, std::string& heard);
// Gives the heard packets kept during an exchange back to the receive step, ahead of what
// came after them; `heard` is emptied.
void HandBackHeard(station::World& w, std::string& heard);

}  // namespace kite::tnc
