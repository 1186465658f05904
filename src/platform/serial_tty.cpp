// A serial device through termios: raw, never blocking, reopened when it comes back.
#include "platform/serial_tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/kite_error.h"

namespace kite::platform {

unsigned SpeedConstant(int baud) {
  switch (baud) {
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return 0;
  }
}

TtyPort::TtyPort(Clock& clock, std::string path) : clock_(clock), path_(std::move(path)) {}

TtyPort::~TtyPort() {
  if (fd_ >= 0) ::close(fd_);
}

bool TtyPort::TryOpen(int& err) {
  int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    trouble_ = std::strerror(err);
    return false;
  }
  termios t{};
  if (::tcgetattr(fd, &t) != 0) {
    err = errno;
    trouble_ = std::strerror(err);
    ::close(fd);
    return false;
  }
  ::cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With the descriptor non-blocking, an empty line reads as "try again" and a hang-up as the
  // end of file.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  unsigned speed = SpeedConstant(baud_);
  if (speed == 0) speed = B9600;
  ::cfsetispeed(&t, speed);
  ::cfsetospeed(&t, speed);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    err = errno;
    trouble_ = std::strerror(err);
    ::close(fd);
    return false;
  }
  fd_ = fd;
  trouble_.clear();
  ++connects_;
  SetDtr(dtr_on_);
  return true;
}

void TtyPort::Open(int baud) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  baud_ = baud;
  wanted_ = true;
  int err = 0;
  if (!TryOpen(err)) {
    retry_at_ = clock_.Elapsed() + kReopenInterval;
    throw KiteError(ClassOfErrno(err), "cannot open " + path_ + ": " + std::strerror(err));
  }
}

void TtyPort::Close() {
  wanted_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void TtyPort::Lost(const std::string& what, int err) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  retry_at_ = clock_.Elapsed() + kReopenInterval;
  throw KiteError(errclass::kDeviceIo,
                  path_ + " " + what + (err ? std::string(": ") + std::strerror(err) : ""));
}

void TtyPort::RetryIfDue() {
  if (!wanted_ || fd_ >= 0 || clock_.Elapsed() < retry_at_) return;
  int err = 0;
  if (!TryOpen(err)) retry_at_ = clock_.Elapsed() + kReopenInterval;
}

int TtyPort::Waiting() {
  RetryIfDue();
  if (fd_ < 0) return 0;
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) < 0) return 0;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    // Whatever the device sent before it went is still readable on some drivers.
    int n = 0;
    if (!(p.revents & POLLIN) || ::ioctl(fd_, FIONREAD, &n) != 0 || n <= 0) Lost("went away", 0);
    return n;
  }
  int n = 0;
  if (::ioctl(fd_, FIONREAD, &n) != 0) Lost("went away", errno);
  return n;
}

std::string TtyPort::ReadAll() {
  RetryIfDue();
  std::string out;
  if (fd_ < 0) return out;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<std::size_t>(n));
      if (out.size() >= kMaxReadBytes) return out;  // the rest on the next call
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return out;
    // End of file on a terminal line is a hang-up; an error is a vanished device. What was
    // read before is kept for the next call.
    if (!out.empty()) return out;
    int err = n < 0 ? errno : 0;
    pollfd p{fd_, POLLIN, 0};
    if (n == 0 && ::poll(&p, 1, 0) == 0) return out;  // nothing there, the line is up
    Lost("went away", err);
  }
}

void TtyPort::Write(std::string_view bytes) {
  RetryIfDue();
  // While the device is away what the station writes is lost, as on a dead line.
  if (fd_ < 0) return;
  std::size_t done = 0;
  int stalls = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      stalls = 0;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The line is full: wait for room on the descriptor, a bounded time.
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 500) <= 0 || ++stalls > 4)
        throw KiteError(errclass::kDeviceTimeout, path_ + " does not take output");
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) Lost("went away", 0);
      continue;
    }
    Lost("went away", n < 0 ? errno : 0);
  }
}

void TtyPort::SetDtr(bool on) {
  dtr_on_ = on;
  if (fd_ < 0) return;
  int bits = 0;
  if (::ioctl(fd_, TIOCMGET, &bits) != 0) return;  // a line without modem control
  if (on)
    bits |= TIOCM_DTR;
  else
    bits &= ~TIOCM_DTR;
  ::ioctl(fd_, TIOCMSET, &bits);
}

bool TtyPort::Dtr() const {
  if (fd_ >= 0) {
    int bits = 0;
    if (::ioctl(fd_, TIOCMGET, &bits) == 0) return (bits & TIOCM_DTR) != 0;
  }
  return dtr_on_;
}

}  // namespace kite::platform
