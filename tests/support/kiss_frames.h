#pragma once
// A KISS TNC peer's own framing, written out byte by byte so that it shares nothing with the
// station's port: AX.25 address fields and the KISS envelope of a data frame.
#include <string>

namespace kite::testing {

// Six shifted characters of a call and its SSID byte with the given flag bits.
inline std::string Shifted(const std::string& call, int ssid, unsigned char flags) {
  std::string out;
  for (std::size_t i = 0; i < 6; ++i)
    out += static_cast<char>((i < call.size() ? call[i] : ' ') << 1);
  out += static_cast<char>(0x60 | (ssid << 1) | flags);
  return out;
}

// A frame in its KISS envelope (port 0, data), FEND and FESC escaped.
inline std::string Framed(const std::string& frame) {
  std::string out = "\xC0";
  out += '\0';
  for (char c : frame) {
    if (c == '\xC0')
      out += "\xDB\xDC";
    else if (c == '\xDB')
      out += "\xDB\xDD";
    else
      out += c;
  }
  return out + "\xC0";
}

}  // namespace kite::testing
