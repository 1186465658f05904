// The operator's command interpreter, in the terminal the program was started from.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/devices.h"

namespace kite::platform {

bool TerminalShell::Run(std::string& message) {
  message.clear();
  if (!isatty(STDIN_FILENO)) {
    message = "No command shell: KITE was not started from a terminal";
    return false;
  }
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) {
    message = "No command shell: KITE runs in the background of its terminal";
    return false;
  }
  const char* env = std::getenv("SHELL");
  std::string shell = env && *env ? env : "/bin/sh";
  // While the shell runs, Ctrl-C and Ctrl-\ in the terminal are the shell's, not the station's.
  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);
  // The child reports through this pipe when the shell cannot be started; a shell that starts
  // closes it unwritten.
  int report[2] = {-1, -1};
  if (pipe2(report, O_CLOEXEC) != 0) report[0] = report[1] = -1;
  pid_t pid = fork();
  if (pid == 0) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGINT, &dfl, nullptr);
    sigaction(SIGQUIT, &dfl, nullptr);
    execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
    int err = errno;
    if (report[1] >= 0 && write(report[1], &err, sizeof err) < 0) _exit(127);
    _exit(127);
  }
  bool started = pid > 0;
  if (report[1] >= 0) close(report[1]);
  if (report[0] >= 0) {
    int err = 0;
    ssize_t n;
    do n = read(report[0], &err, sizeof err);
    while (n < 0 && errno == EINTR);
    if (n > 0) started = false;
    close(report[0]);
  }
  int status = 0;
  if (pid > 0 && !started) waitpid(pid, &status, 0);
  while (started) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) break;
    // The window keeps answering while the operator is in the shell; a clock that does not
    // really sleep (a simulated one) is helped out, so that the wait never spins.
    auto before = std::chrono::steady_clock::now();
    clock_.Sleep(0.1);
    if (std::chrono::steady_clock::now() - before < std::chrono::milliseconds(50)) {
      timespec tenth{0, 100'000'000};
      nanosleep(&tenth, nullptr);
    }
  }
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  if (!started) {
    message = "The command shell " + shell + " could not be started";
    return false;
  }
  return true;
}

}  // namespace kite::platform
