// Replies to TNC commands, read past the packets the TNC hears meanwhile.
#include "tnc/command_reply.h"

#include <cctype>

#include "tnc/line_reader.h"

namespace kite::tnc {

namespace {
// The longest call sign with its SSID ("KX1DEM-15").
constexpr std::size_t kMaxCall = 9;
}  // namespace

bool IsHeardLine(const std::string& line) {
  std::size_t at = 0;
  if (line.size() > 3 && (line[0] == 'p' || line[0] == 'P') && (line[1] == '1' || line[1] == '2') &&
      line[2] == ' ')
    at = 3;
  std::size_t gt = line.find('>', at);
  // The call must have one to nine characters: in "p1 KX1DEM-15>" `at` is 3 and `gt` is 12, so the
  // 9 between them just passes.
  if (gt == std::string::npos || gt == at || gt - at > kMaxCall) return false;
  for (std::size_t i = at; i < gt; ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (!std::isalnum(c) && c != '-') return false;
  }
  return line.find(':', gt) != std::string::npos;
}

std::string ReadReply(station::World& w, double timeout, std::string& heard) {
  auto& clock = w.clock();
  const double deadline = clock.Elapsed() + timeout;
  std::string line;
  for (;;) {
    double left = deadline - clock.Elapsed();
    // Past the deadline a time-out of 0 makes ReadLine hand over what RxBuffer holds without
    // waiting.
    ReadLine(w, left > 0 ? left : 0, line);
    if (!IsHeardLine(line)) return line;
    heard += line;
    heard += '\r';
    // `left` dates from before the read, so a heard line that came in time is followed by one more
    // read.
    if (left <= 0) return {};
  }
}

void HandBackHeard(station::World& w, std::string& heard) {
  w.rx.RxBuffer.insert(0, heard);
  heard.clear();
}

}  // namespace kite::tnc
