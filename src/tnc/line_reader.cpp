// Lines from the TNC port: read to a carriage return or a time-out, and waits on the port.
#include "tnc/line_reader.h"

#include <poll.h>

#include <algorithm>
#include <functional>

#include "platform/clock.h"

namespace kite::tnc {

namespace {
// The slice a wait for the line sleeps at a time.
constexpr double kPollSlice = 0.01;
constexpr double kMinSlice = 1e-4;
}  // namespace

void WaitForTnc(station::World& w, double seconds) {
  if (seconds <= 0) return;
  auto* port = w.dev.tnc.get();
  int fd = port ? port->WaitFd() : -1;
  if (fd >= 0) {
    if (dynamic_cast<platform::RealClock*>(&w.clock())) {
      // A real device wakes the wait as soon as it speaks.
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(seconds * 1000 + 0.5));
      return;
    }
    // A simulated clock still gives a real device a moment of real time to answer.
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 20);
  }
  w.clock().Sleep(seconds);
}

std::size_t LeadingControls(std::string_view bytes) {
  std::size_t n = 0;
  while (n < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[n]);
    if (c >= 32 || c == 2) break;
    ++n;
  }
  return n;
}

bool TakeLine(std::string& buffer, std::string& line) {
  auto cr = buffer.find('\r');
  if (cr == std::string::npos) return false;
  std::size_t keep = LeadingControls(std::string_view(buffer).substr(0, cr));
  line.assign(buffer, keep, cr - keep);
  buffer.erase(0, cr + 1);
  return true;
}

namespace {

// The line read, or false when `leave` (where given) ended the wait first.
bool ReadLineOrLeave(station::World& w, double timeout, std::string& line,
                     const std::function<bool()>* leave) {
  auto& rx = w.rx;
  auto& clock = w.clock();
  auto* port = w.dev.tnc.get();
  const double deadline = clock.Elapsed() + timeout;
  std::size_t scanned = 0;  // leading bytes of RxBuffer already searched for a carriage return
  std::size_t take = 0;     // bytes that make the line
  std::size_t drop = 0;     // bytes leaving RxBuffer with it
  bool after_line_end = rx.LineEnded;
  for (;;) {
    double left = deadline - clock.Elapsed();
    if (left <= 0 && rx.RxBuffer.size() <= kMaxLineBytes) {
      take = drop = rx.RxBuffer.size();
      break;
    }
    auto cr = rx.RxBuffer.find('\r', scanned);
    if (cr != std::string::npos && cr <= kMaxLineBytes) {
      take = cr;
      drop = cr + 1;
      break;
    }
    if (rx.RxBuffer.size() >= kMaxLineBytes) {
      // A stream without line ends is taken a line's worth at a time, never held whole.
      take = drop = kMaxLineBytes;
      break;
    }
    scanned = rx.RxBuffer.size();
    if (port && port->IsOpen() && port->ReadInto(rx.RxBuffer)) continue;
    if (leave && (*leave)()) {
      line.clear();
      return false;
    }
    // Never a wait too small to move the clock on.
    WaitForTnc(w, std::clamp(left, kMinSlice, kPollSlice));
  }
  std::size_t keep = LeadingControls(std::string_view(rx.RxBuffer).substr(0, take));
  for (std::size_t i = 0; i < keep && after_line_end; ++i) after_line_end = rx.RxBuffer[i] == '\n';
  rx.LineAfterLineEnd = after_line_end;
  // A line cut by the time-out or by its length leaves the rest of it to the next read.
  if (drop > 0) rx.LineEnded = drop > take;
  line.assign(rx.RxBuffer, keep, take - keep);
  rx.RxBuffer.erase(0, drop);
  return true;
}

}  // namespace

void ReadLine(station::World& w, double timeout, std::string& line) {
  ReadLineOrLeave(w, timeout, line, nullptr);
}

bool ReadLine(station::World& w, double timeout, std::string& line,
              const std::function<bool()>& leave) {
  return ReadLineOrLeave(w, timeout, line, &leave);
}

std::string ReadLine(station::World& w, double timeout) {
  std::string line;
  ReadLine(w, timeout, line);
  return line;
}

}  // namespace kite::tnc
