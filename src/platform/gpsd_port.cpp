// The gpsd port: the watch command on every connection, and the daemon's NMEA sentences
// picked out of its stream of lines.
#include "platform/gpsd_port.h"

namespace kite::platform {

namespace {
// A daemon line longer than this is no sentence; it is skipped up to its end.
constexpr std::size_t kMaxLine = 1024;
// Sentences kept for a station that does not read; beyond it the oldest are lost.
constexpr std::size_t kMaxText = 16384;
}  // namespace

GpsdPort::GpsdPort(Clock& clock, std::string host, std::string port)
    : host_(host), port_(port), line_(clock, std::move(host), std::move(port)) {
  line_.SetLogin(kGpsdWatch);
}

void GpsdPort::Open(int baud) {
  tried_ = true;
  partial_.clear();
  text_.clear();
  line_.Open(baud);
}

void GpsdPort::Pump() {
  if (!line_.Connected()) partial_.clear();
  std::string got = line_.ReadAll();
  for (char c : got) {
    if (c == '\n' || c == '\r') {
      // Only sentences pass; the daemon's reports are objects in braces.
      if (!partial_.empty() && partial_[0] == '$' && partial_.size() <= kMaxLine)
        text_ += partial_ + "\r";
      partial_.clear();
      continue;
    }
    if (partial_.size() <= kMaxLine) partial_ += c;
  }
  if (text_.size() > kMaxText) {
    auto cut = text_.find('\r', text_.size() - kMaxText);
    text_.erase(0, cut == std::string::npos ? text_.size() : cut + 1);
  }
}

int GpsdPort::Waiting() {
  Pump();
  return static_cast<int>(text_.size());
}

std::string GpsdPort::ReadAll() {
  Pump();
  std::string out;
  out.swap(text_);
  return out;
}

}  // namespace kite::platform
