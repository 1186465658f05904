#pragma once
// The two layers under a KISS TNC: KISS framing of a byte stream (frame end and escape bytes)
// and the AX.25 unnumbered-information frame with its shifted address fields, turned into and
// out of the monitor line a text-mode TNC prints.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kite::platform {

namespace kiss {
inline constexpr unsigned char kFend = 0xC0;
inline constexpr unsigned char kFesc = 0xDB;
inline constexpr unsigned char kTfend = 0xDC;
inline constexpr unsigned char kTfesc = 0xDD;
// The longest frame taken; a longer one is noise and is dropped.
inline constexpr std::size_t kMaxFrame = 1024;
}  // namespace kiss

// One data frame for port 0 in KISS framing: FEND, command byte 0, the escaped bytes, FEND.
std::string KissEncode(std::string_view frame);

// Takes a KISS byte stream in pieces of any size and hands back whole frames.
class KissDecoder {
 public:
  struct Frame {
    int port = 0;      // high nibble of the command byte
    int command = 0;   // low nibble: 0 data
    bool bad = false;  // an escape not followed by its two codes, or too long
    std::string data;  // unescaped, without the command byte
  };
  // Appends the frames completed by these bytes to `out`.
  void Feed(std::string_view bytes, std::vector<Frame>& out);
  // Forgets a partial frame (the line went away).
  void Reset();

 private:
  bool in_frame_ = false;  // a frame end has been seen: bytes belong to a frame
  bool escape_ = false;
  bool bad_ = false;
  std::string buf_;
};

// An AX.25 address: call sign of up to six letters and digits and a secondary station
// identifier 0-15; for a digipeater, whether it has repeated the frame.
struct Ax25Address {
  std::string call;
  int ssid = 0;
  bool repeated = false;
};

// "N0CALL", "N0CALL-9": true with the call in capitals when it is a valid address.
bool ParseAx25Address(std::string_view text, Ax25Address& out);
// "N0CALL" or "N0CALL-9" (no SSID shown when it is 0).
std::string Ax25AddressText(const Ax25Address& a);

struct Ax25Frame {
  Ax25Address dest, source;
  std::vector<Ax25Address> digis;  // at most 8
  std::string info;
};

// The frame's bytes: destination, source and digipeater fields (six shifted characters and the
// SSID byte each; end bit on the last), control 0x03 and protocol 0xF0, then the information.
std::string EncodeUiFrame(const Ax25Frame& f);

// Why a frame was not taken.
enum class FrameFault { kNone, kShort, kAddress, kNotUi, kNotText };
const char* FrameFaultText(FrameFault f);

// Reads a frame's bytes; kNone when it is a UI frame with protocol 0xF0 and sound addresses.
FrameFault DecodeUiFrame(std::string_view bytes, Ax25Frame& out);

// The monitor line of a frame: source, ">", destination, the digipeaters each after ",", a "*"
// after the last one that has repeated the frame, ":", the information. Line ends inside the
// information become blanks, so one frame is always one line.
std::string MonitorLine(const Ax25Frame& f);

}  // namespace kite::platform
