#pragma once
// What may reach the TNC in converse mode. A byte below 32 or 127 in converse text would be
// taken by the TNC as a control (Ctrl-C enters command mode and the rest of the line runs as a
// command), so text that may hold what another station sent is cleaned here, in one place.
#include <string>
#include <string_view>

namespace kite::tnc {

// The text without bytes below 32 and without 127; everything else is kept as it stands.
std::string ConverseText(std::string_view text);

}  // namespace kite::tnc
