// tncsim: a TNC-2 family TNC for tests and demonstrations. It opens a pseudo-terminal (and
// prints its path) or listens on a TCP port, answers the station's commands, logs every packet
// it would transmit and plays a file of monitor lines.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tncsim.h"

namespace {

// Carries bytes between one station and a tncsim::Tnc, which does the TNC's own work, in a
// single-threaded loop. Once the options are read, either a pty or a loopback listener is opened
// and its name goes to stdout. Each pass waits in poll for input or for the time NextDue gives,
// hands what was read to Input, then writes what Output returns. The loop ends when OnSignal has
// set this flag or the exit time is reached, and both ways pass through the clean-up.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// Seconds since the first call, which is made in the first loop pass, so --exit-after and the
// log's times count from there. The steady clock keeps changes of the system time out of the
// pacing.
double Now() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

const char* const kUsage =
    "usage: tncsim [--pty] [--link PATH] [--tcp PORT] [--log FILE] [--traffic FILE] [--loop]\n"
    "              [--after-setup] [--digi] [--baud N] [--exit-after SECONDS]\n"
    "  --pty            open a pseudo-terminal and print its path (the default)\n"
    "  --link PATH      also make PATH a symbolic link to it\n"
    "  --tcp PORT       listen on 127.0.0.1:PORT instead (0 picks a free port)\n"
    "  --log FILE       append every command and transmitted packet to FILE\n"
    "  --traffic FILE   play these monitor lines (replay format: ~wait S, ~ comments), from\n"
    "                   two seconds after the station first writes to the TNC; a line\n"
    "                   \"~on TEXT\" holds the lines after it until the station has sent a\n"
    "                   packet holding TEXT (the other station's side of a talk)\n"
    "  --after-setup    start them a second after the station's first converse command instead\n"
    "  --loop           play the traffic again when it ends\n"
    "  --digi           hear each transmitted packet back through its first digipeater\n"
    "  --baud N         speed of the monitor output (default 9600)\n";

// Continues after a short write: if 60 of 100 bytes are taken, the next call starts at offset 60.
// The descriptor is non-blocking, so a full buffer ends the write instead of stalling the loop.
void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Nobody reads the line (the station is not running): what the TNC prints is lost.
    return;
  }
}

// Without raw mode the terminal layer would echo the TNC's output back as if the station had typed
// it, and would change carriage returns and act on control-C.
void MakeRaw(int fd) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return;
  ::cfmakeraw(&t);
  ::tcsetattr(fd, TCSANOW, &t);
}

}  // namespace

int main(int argc, char** argv) {
  tncsim::Options o;
  std::string link;
  // Minus one means no TCP, since 0 is a real request for a free port.
  int tcp_port = -1;
  double exit_after = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "tncsim: %s needs a value\n%s", a.c_str(), kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--pty") {
    } else if (a == "--link") {
      link = next();
    } else if (a == "--tcp") {
      tcp_port = std::atoi(next().c_str());
    } else if (a == "--log") {
      o.log_path = next();
    } else if (a == "--traffic") {
      o.traffic_path = next();
    } else if (a == "--after-setup") {
      o.after_setup = true;
    } else if (a == "--loop") {
      o.loop = true;
    } else if (a == "--digi") {
      o.digi = true;
    } else if (a == "--baud") {
      o.baud = std::atoi(next().c_str());
    } else if (a == "--exit-after") {
      exit_after = std::atof(next().c_str());
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "tncsim: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  o.tcp = tcp_port >= 0;
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  // A client that has gone then shows up as a failed write instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  // The constructor loads the traffic file named in the options, so they must be complete here.
  tncsim::Tnc tnc(o);

  int line_fd = -1;    // the pty master, or the connected client
  int listen_fd = -1;  // TCP only
  int keep_slave = -1;
  if (o.tcp) {
    listen_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets a restart bind the same port while old connections linger in TIME_WAIT.
    int one = 1;
    ::setsockopt(listen_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(tcp_port));
    if (::bind(listen_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listen_fd, 1) != 0) {
      std::perror("tncsim: listen");
      return 1;
    }
    // Reads back the port the system chose when 0 was asked for.
    socklen_t len = sizeof addr;
    ::getsockname(listen_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("TCP 127.0.0.1:%d\n", ntohs(addr.sin_port));
  } else {
    line_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (line_fd < 0 || ::grantpt(line_fd) != 0 || ::unlockpt(line_fd) != 0) {
      std::perror("tncsim: pty");
      return 1;
    }
    const char* name = ::ptsname(line_fd);
    std::string slave = name ? name : "";
    // Holding the far end open keeps the line up while the station closes and reopens it.
    keep_slave = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (keep_slave >= 0) MakeRaw(keep_slave);
    ::fcntl(line_fd, F_SETFL, ::fcntl(line_fd, F_GETFL) | O_NONBLOCK);
    if (!link.empty()) {
      ::unlink(link.c_str());
      if (::symlink(slave.c_str(), link.c_str()) != 0) std::perror("tncsim: link");
    }
    std::printf("PTY %s\n", slave.c_str());
  }
  // When stdout is a pipe it is fully buffered, and a script waiting for the path or port would
  // not see it in time.
  std::fflush(stdout);

  while (!g_stop) {
    double now = Now();
    if (exit_after >= 0 && now >= exit_after) break;
    pollfd fds[2];
    int n = 0;
    if (line_fd >= 0) fds[n++] = {line_fd, POLLIN, 0};
    // The listener is polled only while no client is connected, so a second client waits until the
    // first has closed.
    if (listen_fd >= 0 && line_fd < 0) fds[n++] = {listen_fd, POLLIN, 0};
    double due = tnc.NextDue(now);
    // The cast cuts off fractions of a millisecond, so one is added to avoid waking just before
    // the due time: 0.25 s gives 251. With nothing due, or a longer wait, 500 keeps the exit time
    // checked about twice a second.
    int timeout = due < 0 ? 500 : static_cast<int>(due * 1000) + 1;
    if (timeout > 500) timeout = 500;
    int r = ::poll(fds, static_cast<nfds_t>(n), timeout);
    now = Now();
    if (r > 0) {
      for (int i = 0; i < n; ++i) {
        if (fds[i].fd == listen_fd && (fds[i].revents & POLLIN)) {
          line_fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
          if (line_fd >= 0) tnc.Connected();
        } else if (fds[i].fd == line_fd && fds[i].revents) {
          char buf[4096];
          ssize_t got = ::read(line_fd, buf, sizeof buf);
          if (got > 0) {
            tnc.Input(std::string(buf, static_cast<std::size_t>(got)), now);
          } else if (o.tcp && (got == 0 || (errno != EAGAIN && errno != EINTR))) {
            ::close(line_fd);
            // Puts the listener back into the next poll.
            line_fd = -1;
          } else if (!o.tcp && got <= 0 && errno != EAGAIN && errno != EINTR) {
            // Nothing on the far end: wait a little instead of spinning on the hang-up.
            ::usleep(100000);
          }
        }
      }
    }
    // Runs with no client too: lines that fall due then are taken from the queue and lost. Coming
    // after Input, it sends echo and replies in the same pass.
    std::string out = tnc.Output(now);
    if (!out.empty() && line_fd >= 0) WriteAll(line_fd, out);
  }
  if (!link.empty()) ::unlink(link.c_str());
  if (keep_slave >= 0) ::close(keep_slave);
  if (line_fd >= 0) ::close(line_fd);
  if (listen_fd >= 0) ::close(listen_fd);
  return 0;
}
