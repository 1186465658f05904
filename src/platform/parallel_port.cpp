// The data register of the printer port: a state file, or the real port through ppdev.
#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/devices.h"
#include "platform/kite_error.h"

namespace kite::platform {

// An empty path keeps the value in memory only; a file that is missing or holds no number leaves
// `value_` as it was initialised.
StateParallelPort::StateParallelPort(std::string path) : path_(std::move(path)) {
  if (!path_.empty()) {
    std::ifstream f(path_);
    int v;
    if (f >> v) value_ = v & 0xFF;
  }
}

void StateParallelPort::Write(int value) {
  value_ = value & 0xFF;
  if (path_.empty()) return;
  std::ofstream f(path_, std::ios::trunc);
  if (f) f << value_ << "\n";
  if (!f) {
    int err = errno;
    throw KiteError(ClassOfErrno(err), "printer port file " + path_ + ": " + std::strerror(err));
  }
}

PpdevParallelPort::~PpdevParallelPort() {
  if (fd_ >= 0) {
    ioctl(fd_, PPRELEASE);
    close(fd_);
  }
}

void PpdevParallelPort::Fail(const char* what) {
  // errno is saved first because close() may overwrite it.
  int err = errno;
  if (fd_ >= 0) {
    close(fd_);
    // Marks the port as closed, so the next Read or Write opens and claims it afresh.
    fd_ = -1;
  }
  throw KiteError(ClassOfErrno(err),
                  "printer port " + device_ + ": " + what + ": " + std::strerror(err));
}

// Opens the port on first use and keeps it. A failed claim closes it through Fail, so between
// calls `fd_ >= 0` also means claimed.
void PpdevParallelPort::Claim() {
  if (fd_ >= 0) return;
  fd_ = open(device_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) Fail("cannot open");
  if (ioctl(fd_, PPCLAIM) != 0) Fail("cannot claim");
}

int PpdevParallelPort::Read() {
  Claim();
  unsigned char v = 0;
  if (ioctl(fd_, PPRDATA, &v) != 0) Fail("cannot read");
  return v;
}

void PpdevParallelPort::Write(int value) {
  Claim();
  // Only the low eight bits go out: 300 is written as 44, -1 as 255.
  unsigned char v = static_cast<unsigned char>(value & 0xFF);
  if (ioctl(fd_, PPWDATA, &v) != 0) Fail("cannot write");
}

}  // namespace kite::platform
