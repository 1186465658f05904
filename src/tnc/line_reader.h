#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::tnc {

// How long the receive step waits for the rest of a line, and a command exchange for a reply.
inline constexpr double kLineTimeout = 1.0;
inline constexpr double kReplyTimeout = 4.0;
// The longest line taken from the TNC port; a longer run of bytes without a carriage return
// is cut into lines of this length.
inline constexpr std::size_t kMaxLineBytes = 16384;

// One line from the TNC port: the text before the first carriage return, or whatever arrived
// when the time-out expired. Leading control characters are stripped, except that a code 2
// character stops the stripping and stays. Further complete lines stay in RxBuffer.
std::string ReadLine(station::World& w, double timeout);
// The same, into `line` (whose room is kept).
void ReadLine(station::World& w, double timeout, std::string& line);
// The same, ended early when `leave` answers true between looks at the port: false then.
bool ReadLine(station::World& w, double timeout, std::string& line,
              const std::function<bool()>& leave);

// The number of leading control characters a line read loses: those below 32 up to the first
// code 2 character, which stays.
std::size_t LeadingControls(std::string_view bytes);
// Takes the first complete line (up to a carriage return) out of `buffer` into `line`, its
// leading control characters stripped; false when no carriage return is waiting.
bool TakeLine(std::string& buffer, std::string& line);

// Sleeps up to `seconds` waiting for input on the TNC port (on its descriptor where it has one),
// never spinning.
void WaitForTnc(station::World& w, double seconds);

}  // namespace kite::tnc
