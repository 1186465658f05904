#pragma once
// A real pseudo-terminal pair for serial tests: the test holds the master (the device's side),
// the station opens the slave path as its serial device.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace kite::testing {

struct PtyPair {
  int master = -1;
  std::string slave;

  PtyPair() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) {
      const char* n = ::ptsname(master);
      if (n) slave = n;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~PtyPair() { Close(); }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  void Close() {
    if (master >= 0) ::close(master);
    master = -1;
  }
  // Writes everything (the far end must be reading for large amounts).
  void Send(const std::string& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else {
        pollfd p{master, POLLOUT, 0};
        ::poll(&p, 1, 100);
      }
    }
  }
  // What the station wrote, collected for up to `seconds` of real time or until `until` is
  // seen.
  std::string Receive(double seconds, const std::string& until = {}) const {
    std::string got;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
        char buf[4096];
        ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
      }
      if (!until.empty() && got.find(until) != std::string::npos) break;
    }
    return got;
  }
};

}  // namespace kite::testing
