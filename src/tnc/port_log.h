#pragma once
// The port log: every line the station sends on the TNC port, with its program time, for an
// operator who debugs a TNC.
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::tnc {

// The bytes of one line as the log shows them: control characters as "^" and a letter
// (Ctrl-C as "^C", DEL as "^?").
std::string VisibleBytes(std::string_view bytes);
// What ends a log line whose text did not go out (the port's link was down).
inline constexpr std::string_view kNotSentMark = " [not sent]";
// Appends what was written to the log named in the TNC state (nothing when none is named):
// one log line for each line of `bytes`, "HH:MM:SS text", the ending carriage return left out;
// with `not_sent` each ends in the not-sent mark.
void LogPortWrite(station::World& w, std::string_view bytes, bool not_sent = false);

}  // namespace kite::tnc
