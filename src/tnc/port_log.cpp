// The port log: what the station sends on the TNC port, one line of the log for each line sent,
// stamped with the program's time of day.
#include "tnc/port_log.h"

#include <cstdio>

namespace kite::tnc {

std::string VisibleBytes(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 32) {
      out += '^';
      out += static_cast<char>(c + 64);
    } else if (c == 127) {
      out += "^?";
    } else {
      out += ch;
    }
  }
  return out;
}

void LogPortWrite(station::World& w, std::string_view bytes, bool not_sent) {
  const std::string& path = w.tnc.PortLogPath;
  if (path.empty() || bytes.empty()) return;
  std::string stamp = w.clock().TimeText() + " ";
  std::string text;
  // A carriage return ends a line; the line feed a modem command adds after it belongs to it.
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t cr = bytes.find('\r', start);
    std::size_t end = cr == std::string_view::npos ? bytes.size() : cr;
    text += stamp + VisibleBytes(bytes.substr(start, end - start));
    if (not_sent) text += kNotSentMark;
    text += "\n";
    if (cr == std::string_view::npos) break;
    start = cr + 1;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (f == nullptr) {
    if (!w.tnc.PortLogFailed)
      std::fprintf(stderr, "kite: cannot write the port log %s\n", path.c_str());
    w.tnc.PortLogFailed = true;
    return;
  }
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace kite::tnc
