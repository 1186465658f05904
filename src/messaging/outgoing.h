#pragma once
// The outgoing messages and bulletins: the lines the operator composed, the pass that sends the
// due ones, their acknowledgement and removal, the day change of their schedule and the
// repetition of the last acknowledgement.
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

// Stores a composed line (route, addressee, ":", text) as the last outgoing line, with the next
// message number when `numbered`; it is due at once. The last line is taken when it is empty
// (the line the message command opened), else a new one is added.
void AddOutgoingLine(station::World& w, std::string line, bool numbered);
// An acknowledgement from source (padded to 9) of the number text: the first unacknowledged
// line ending in it is marked "*ACK* ", and the next line queued for that station goes at once.
void AckReceived(station::World& w, const std::string& source9, const std::string& number);
// The message command opens an empty last line, which AddOutgoingLine then takes.
void OpenOutgoingLine(station::World& w);
// The line opened is given up: nothing was entered for it.
void DropOpenLine(station::World& w);
// Outgoing line n is due now and retried every 8 s; false when no line n is held.
bool RetryLineNow(station::World& w, int n);
// Removes outgoing line n (1-based); 0 or a line not held does nothing.
void DeleteOutgoingLine(station::World& w, int n);
// Removes the first line that is acknowledged or addressed to LOG; false when there is none.
bool DeleteDoneLine(station::World& w);
// True when an outgoing line has been acknowledged (marked "*ACK* ").
bool Acknowledged(const std::string& line);

}  // namespace kite::messaging
