#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

// How long the receive step waits for the rest of a line, and a command exchange for a reply.
inline constexpr double kLineTimeout = 1.0;
inline constexpr double kReplyTimeout = 4.0;

// One line from the TNC port: the text before the first carriage return, or whatever arrived
// when the time-out expired. Leading control characters are stripped, except that a code 2
// character stops the stripping and stays. Further complete lines stay in RxBuffer.
std::string ReadLine(station::World& w, double timeout);

// One receive step: reads a line from the TNC port and hands it to the dispatcher, then applies
// the station updates the decoders asked for. Does nothing when no byte is waiting.
void ReceiveStep(station::World& w);

// The rest of a receive step for one line already assembled (a line of the TNC port, or a
// sentence of a GPS reached another way): the view buffer, the dispatcher, the updates.
void ReceiveLine(station::World& w, const std::string& line);

// Sleeps up to `seconds` waiting for input on the TNC port (on its descriptor where it has one),
// never spinning.
void WaitForTnc(station::World& w, double seconds);

}  // namespace kite::receive
