// KISS framing with its escapes, and the AX.25 UI frame read from and written to its bytes:
// the address fields, the control and protocol bytes, and the monitor line of a frame.
#include "platform/kiss.h"

#include <algorithm>

namespace kite::platform {

namespace {
// Converts between AX.25 UI frames and the KISS byte stream that carries them. Outgoing,
// EncodeUiFrame builds the frame and KissEncode wraps and escapes it; incoming, KissDecoder cuts
// the stream into frames, DecodeUiFrame checks one and takes it apart, and MonitorLine prints it.
// The decoder is the one part that keeps state between calls, so a frame may arrive split at any
// byte. The address helpers below keep both directions to the same seven-byte layout.
constexpr unsigned char kUiControl = 0x03;
constexpr unsigned char kPollBit = 0x10;
constexpr unsigned char kNoLayer3 = 0xF0;
constexpr std::size_t kMaxDigis = 8;

bool CallChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Pads a short call with blanks and cuts a long one at six characters. SSID 9 gives 0x60 | 0x12 =
// 0x72, or 0x73 in the last address.
void PutAddress(std::string& out, const Ax25Address& a, bool high_bit, bool last) {
  for (std::size_t i = 0; i < 6; ++i) {
    char c = i < a.call.size() ? a.call[i] : ' ';
    out += static_cast<char>(static_cast<unsigned char>(c) << 1);
  }
  unsigned char ssid = static_cast<unsigned char>(0x60 | ((a.ssid & 0x0F) << 1));
  if (high_bit) ssid |= 0x80;
  if (last) ssid |= 0x01;
  out += static_cast<char>(ssid);
}

// Seven bytes of an address field; false when a character is not a call-sign character, a
// blank stands before a character, or the end bit stands in a character byte.
bool GetAddress(std::string_view field, Ax25Address& a) {
  // The field must have seven bytes; DecodeUiFrame checks that before calling.
  a = {};
  bool blank = false;
  for (std::size_t i = 0; i < 6; ++i) {
    unsigned char b = static_cast<unsigned char>(field[i]);
    // Characters are shifted left by one, so bit 0 is free to mark the end of the address list and
    // must be clear here.
    if (b & 0x01) return false;
    char c = static_cast<char>(b >> 1);
    if (c == ' ') {
      blank = true;
      continue;
    }
    if (blank || !CallChar(c)) return false;
    a.call += c;
  }
  if (a.call.empty()) return false;
  unsigned char s = static_cast<unsigned char>(field[6]);
  a.ssid = (s >> 1) & 0x0F;
  a.repeated = (s & 0x80) != 0;
  return true;
}
}  // namespace

std::string KissEncode(std::string_view frame) {
  std::string out;
  out.reserve(frame.size() + 8);
  out += static_cast<char>(kiss::kFend);
  // Command byte: port 0 in the high nibble, data in the low one.
  out += '\0';
  for (char ch : frame) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Escaping keeps the frame end byte out of the contents: 0xC0 goes out as DB DC, and 0xDB
    // itself as DB DD.
    if (c == kiss::kFend) {
      out += static_cast<char>(kiss::kFesc);
      out += static_cast<char>(kiss::kTfend);
    } else if (c == kiss::kFesc) {
      out += static_cast<char>(kiss::kFesc);
      out += static_cast<char>(kiss::kTfesc);
    } else {
      out += ch;
    }
  }
  out += static_cast<char>(kiss::kFend);
  return out;
}

void KissDecoder::Reset() {
  // With this cleared, Feed skips bytes until the next frame end, so decoding resumes on a frame
  // boundary.
  in_frame_ = false;
  escape_ = false;
  bad_ = false;
  buf_.clear();
}

void KissDecoder::Feed(std::string_view bytes, std::vector<Frame>& out) {
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == kiss::kFend) {
      // A frame end closes the frame before it and opens the next; empty frames are fill.
      if (in_frame_ && !buf_.empty()) {
        Frame f;
        unsigned char cmd = static_cast<unsigned char>(buf_[0]);
        f.port = cmd >> 4;
        f.command = cmd & 0x0F;
        // An escape still pending here means the frame ended right after the escape byte, which is
        // a broken escape too.
        f.bad = bad_ || escape_;
        f.data = buf_.substr(1);
        out.push_back(std::move(f));
      }
      in_frame_ = true;
      escape_ = false;
      bad_ = false;
      buf_.clear();
      continue;
    }
    // Bytes before the first frame end are the tail of a frame that began before the line
    // was opened.
    if (!in_frame_) continue;
    if (escape_) {
      escape_ = false;
      if (c == kiss::kTfend) {
        // The restored 0xC0 is data now: it is past the frame end test above and goes into the
        // buffer.
        c = kiss::kFend;
      } else if (c == kiss::kTfesc) {
        c = kiss::kFesc;
      } else {
        bad_ = true;
      }
    } else if (c == kiss::kFesc) {
      escape_ = true;
      continue;
    }
    // The buffer also holds the command byte, so up to 1024 data bytes fit. Past that the bytes
    // are discarded, but the frame is still delivered, marked bad, at its frame end.
    if (buf_.size() > kiss::kMaxFrame) {
      bad_ = true;
      continue;
    }
    buf_ += static_cast<char>(c);
  }
}

// Lower case is accepted: "n0call-9" gives N0CALL and 9. On false, out may be partly filled.
bool ParseAx25Address(std::string_view text, Ax25Address& out) {
  out = {};
  std::string_view call = text;
  auto dash = text.find('-');
  if (dash != std::string_view::npos) {
    call = text.substr(0, dash);
    std::string_view num = text.substr(dash + 1);
    if (num.empty() || num.size() > 2) return false;
    int v = 0;
    for (char c : num) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    // The SSID has four bits in the address field, so 15 is the largest that fits.
    if (v > 15) return false;
    out.ssid = v;
  }
  if (call.empty() || call.size() > 6) return false;
  for (char c : call) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!CallChar(c)) return false;
    out.call += c;
  }
  return true;
}

std::string Ax25AddressText(const Ax25Address& a) {
  if (a.ssid == 0) return a.call;
  return a.call + "-" + std::to_string(a.ssid);
}

std::string EncodeUiFrame(const Ax25Frame& f) {
  std::string out;
  out.reserve(16 + 7 * f.digis.size() + f.info.size());
  // Digipeaters beyond the eighth are left out, and the end bit goes on the last one actually
  // written.
  std::size_t digis = std::min(f.digis.size(), kMaxDigis);
  // A frame sent as a command: the destination's high bit set, the source's clear.
  PutAddress(out, f.dest, true, false);
  // Without digipeaters the source is the last address and carries the end bit.
  PutAddress(out, f.source, false, digis == 0);
  for (std::size_t i = 0; i < digis; ++i)
    PutAddress(out, f.digis[i], f.digis[i].repeated, i + 1 == digis);
  out += static_cast<char>(kUiControl);
  out += static_cast<char>(kNoLayer3);
  out += f.info;
  return out;
}

const char* FrameFaultText(FrameFault f) {
  switch (f) {
    case FrameFault::kNone:
      return "";
    case FrameFault::kShort:
      return "short frame";
    case FrameFault::kAddress:
      return "bad address";
    case FrameFault::kNotUi:
      return "not a UI frame";
    case FrameFault::kNotText:
      return "not a text frame";
  }
  return "";
}

// Fills out only on success; with any fault it stays empty.
FrameFault DecodeUiFrame(std::string_view bytes, Ax25Frame& out) {
  out = {};
  std::vector<Ax25Address> addresses;
  std::size_t pos = 0;
  for (;;) {
    if (bytes.size() < pos + 7) return FrameFault::kShort;
    Ax25Address a;
    if (!GetAddress(bytes.substr(pos, 7), a)) return FrameFault::kAddress;
    bool last = (static_cast<unsigned char>(bytes[pos + 6]) & 0x01) != 0;
    addresses.push_back(std::move(a));
    pos += 7;
    if (last) break;
    // Ten addresses without an end bit are one too many to come, so the loop is bounded even on
    // noise.
    if (addresses.size() >= 2 + kMaxDigis) return FrameFault::kAddress;
  }
  if (addresses.size() < 2) return FrameFault::kAddress;
  if (bytes.size() < pos + 1) return FrameFault::kShort;
  unsigned char control = static_cast<unsigned char>(bytes[pos]);
  // The poll bit is ignored: 0x13 counts as UI just as 0x03 does.
  if ((control & ~kPollBit) != kUiControl) return FrameFault::kNotUi;
  if (bytes.size() < pos + 2) return FrameFault::kShort;
  if (static_cast<unsigned char>(bytes[pos + 1]) != kNoLayer3) return FrameFault::kNotText;
  out.dest = addresses[0];
  out.source = addresses[1];
  // In these two fields the high bit marks command or response, not repetition, so what GetAddress
  // read from it is cleared.
  out.dest.repeated = out.source.repeated = false;
  out.digis.assign(addresses.begin() + 2, addresses.end());
  out.info = std::string(bytes.substr(pos + 2));
  return FrameFault::kNone;
}

std::string MonitorLine(const Ax25Frame& f) {
  std::string line = Ax25AddressText(f.source) + ">" + Ax25AddressText(f.dest);
  // The digipeater count serves as "none", an index the loop below never reaches. With A and B
  // repeated and C not, the path reads ",A,B*,C".
  std::size_t last_repeated = f.digis.size();
  for (std::size_t i = 0; i < f.digis.size(); ++i)
    if (f.digis[i].repeated) last_repeated = i;
  for (std::size_t i = 0; i < f.digis.size(); ++i) {
    line += "," + Ax25AddressText(f.digis[i]);
    if (i == last_repeated) line += '*';
  }
  line += ':';
  for (char c : f.info) line += (c == '\r' || c == '\n') ? ' ' : c;
  return line;
}

}  // namespace kite::platform
