#pragma once
// What may reach the TNC in converse mode. A control byte in converse text would be taken by the
// TNC as a control (Ctrl-C enters command mode and the rest of the line runs as a command), so
// text that may hold what another station sent is cleaned here, in one place. On a line of 7
// data bits a byte of 128 and above loses its top bit: 0x83 arrives as Ctrl-C and 0x9B as
// escape, so those are controls as well.
#include <string>
#include <string_view>

namespace kite::tnc {

// True for the bytes a TNC may take as a control: below 32, 127, 128 to 159 and 255.
bool IsLineControl(unsigned char ch);

// The text with each control byte replaced by a blank, so that fixed-width fields keep their
// width; everything else is kept as it stands.
std::string ConverseText(std::string_view text);

}  // namespace kite::tnc
