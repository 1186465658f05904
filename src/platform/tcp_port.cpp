// A network serial port: connecting, reading and writing without blocking, and reconnecting.
#include "platform/tcp_port.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/kite_error.h"
#include "platform/serial_tty.h"

namespace kite::platform {

namespace {
// Bytes kept for a connection that is not up yet; beyond that they are dropped as on a dead
// line.
constexpr std::size_t kMaxPendingOut = 65536;
// A connection being made is looked at this often.
constexpr double kConnectingLook = 0.05;
}  // namespace

bool SplitHostPort(const std::string& text, std::string& host, std::string& port) {
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  host = text.substr(0, colon);
  port = text.substr(colon + 1);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  return true;
}

TcpPort::TcpPort(Clock& clock, std::string host, std::string port)
    : clock_(clock), host_(std::move(host)), port_(std::move(port)) {}

TcpPort::~TcpPort() {
  if (fd_ >= 0) ::close(fd_);
}

void TcpPort::Drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  connected_ = false;
  retry_at_ = clock_.Elapsed() + kReopenInterval;
}

void TcpPort::Lost(const std::string& what, int err) {
  Drop();
  throw KiteError(errclass::kDeviceIo,
                  Name() + " " + what + (err ? std::string(": ") + std::strerror(err) : ""));
}

bool TcpPort::StartConnect(int& err, bool look_up) {
  if (look_up || addresses_.empty()) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    int rc = ::getaddrinfo(host_.c_str(), port_.c_str(), &hints, &res);
    if (rc != 0 || !res) {
      err = EHOSTUNREACH;
      return false;
    }
    addresses_.clear();
    for (addrinfo* a = res; a; a = a->ai_next) {
      const auto* b = reinterpret_cast<const unsigned char*>(a->ai_addr);
      addresses_.push_back({a->ai_family, a->ai_socktype, a->ai_protocol, {b, b + a->ai_addrlen}});
    }
    ::freeaddrinfo(res);
  }
  err = ECONNREFUSED;
  for (const Address& a : addresses_) {
    int fd = ::socket(a.family, a.socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a.protocol);
    if (fd < 0) {
      err = errno;
      continue;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(a.bytes.data()),
                  static_cast<socklen_t>(a.bytes.size())) == 0 ||
        errno == EINPROGRESS) {
      fd_ = fd;
      connected_ = false;
      return true;
    }
    err = errno;
    ::close(fd);
  }
  return false;
}

bool TcpPort::FinishConnect() {
  if (fd_ < 0) return false;
  if (connected_) return true;
  pollfd p{fd_, POLLOUT, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  int soerr = 0;
  socklen_t len = sizeof soerr;
  ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soerr, &len);
  if (soerr != 0) {
    trouble_ = std::strerror(soerr);
    Lost("cannot connect", soerr);
  }
  connected_ = true;
  trouble_.clear();
  ++connects_;
  // The login goes first on every connection, then whatever waited for the line.
  std::string pending;
  pending.swap(out_);
  if (!login_.empty()) out_ = login_ + "\r\n";
  out_ += pending;
  FlushOut();
  return true;
}

void TcpPort::Open(int) {
  Drop();
  out_.clear();
  in_.clear();
  wanted_ = true;
  int err = 0;
  if (!StartConnect(err, true)) {
    trouble_ = std::strerror(err);
    retry_at_ = clock_.Elapsed() + kReopenInterval;
    throw KiteError(errclass::kDeviceIo, "cannot connect to " + Name() + ": " + std::strerror(err));
  }
  // A local or nearby server answers at once; give it a moment so that the first commands
  // reach the device.
  pollfd p{fd_, POLLOUT, 0};
  ::poll(&p, 1, 2000);
  FinishConnect();
}

void TcpPort::Close() {
  wanted_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  connected_ = false;
  out_.clear();
}

void TcpPort::Progress() {
  if (!wanted_) return;
  if (fd_ < 0) {
    if (clock_.Elapsed() < retry_at_) return;
    int err = 0;
    if (!StartConnect(err, false)) {
      trouble_ = std::strerror(err);
      retry_at_ = clock_.Elapsed() + kReopenInterval;
      return;
    }
  }
  if (!connected_) {
    try {
      FinishConnect();
    } catch (const KiteError&) {
      // A reconnection attempt that fails is no news: the loss was reported already.
    }
  }
}

double TcpPort::DueAt() {
  if (!wanted_) return SerialPort::DueAt();
  if (fd_ < 0) return retry_at_;
  if (!connected_) return clock_.Elapsed() + kConnectingLook;
  return SerialPort::DueAt();
}

int TcpPort::Waiting() {
  Progress();
  if (!connected_) return static_cast<int>(in_.size());
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) > 0) {
    char buf[4096];
    ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      in_.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      // What came before the close is read first; the socket keeps reporting the close, so
      // the loss is reported on a later call.
      if (!in_.empty()) return static_cast<int>(in_.size());
      Lost("closed by the peer", n < 0 ? errno : 0);
    }
  }
  int more = 0;
  if (fd_ >= 0 && ::ioctl(fd_, FIONREAD, &more) != 0) more = 0;
  return static_cast<int>(in_.size()) + more;
}

std::string TcpPort::ReadAll() {
  Progress();
  std::string out;
  out.swap(in_);
  if (!connected_) return out;
  char buf[4096];
  for (;;) {
    ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      out.append(buf, static_cast<std::size_t>(n));
      if (out.size() >= kMaxReadBytes) return out;  // the rest on the next call
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return out;
    // The close is reported on the next call, which reads it again.
    if (!out.empty()) return out;
    Lost("closed by the peer", n < 0 ? errno : 0);
  }
}

void TcpPort::FlushOut() {
  while (connected_ && !out_.empty()) {
    ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      out_.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 500) <= 0) {
        out_.clear();
        throw KiteError(errclass::kDeviceTimeout, Name() + " does not take output");
      }
      continue;
    }
    out_.clear();
    Lost("closed by the peer", n < 0 ? errno : 0);
  }
}

void TcpPort::Write(std::string_view bytes) {
  Progress();
  // While the peer is away what the station writes is lost, as on a dead line; while a
  // connection is being made it waits for it.
  if (!wanted_ || fd_ < 0) return;
  if (out_.size() + bytes.size() <= kMaxPendingOut) out_.append(bytes);
  if (connected_) FlushOut();
}

}  // namespace kite::platform
