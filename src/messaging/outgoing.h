#pragma once
// The outgoing messages and bulletins: the pass that sends the due lines, the day change of
// their schedule and the repetition of the last acknowledgement.
#include <string>

#include "station/world.h"
#include "transmit/beacons.h"

namespace kite::messaging {

// Sends the due outgoing lines: an empty filter sends everything due, "B" only bulletins, "M"
// no bulletins.
void TransmitPass(station::World& w, const std::string& filter);
// At midnight every outgoing line's next time becomes its interval.
void OutgoingMidnight(station::World& w);
// The housekeeping step's repetition of the last acknowledgement sent.
void RepeatLastAck(station::World& w);

// What the beacon pass runs after the beacons and objects.
inline transmit::OutgoingMessages MessageSenders() { return {TransmitPass, OutgoingMidnight}; }

}  // namespace kite::messaging
