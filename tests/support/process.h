#pragma once
// Runs the station program (or another tool) as a child process for end-to-end tests.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kite::testing {

struct Child {
  pid_t pid = -1;
  // Waits at most `seconds`; the exit status, or -1 when it had to be killed.
  int Wait(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
};

inline Child Spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Child c;
  if (::posix_spawn(&c.pid, args[0], nullptr, nullptr, args.data(), environ) != 0) c.pid = -1;
  return c;
}

inline int Run(const std::vector<std::string>& argv, double seconds = 60) {
  Child c = Spawn(argv);
  if (c.pid < 0) return -2;
  return c.Wait(seconds);
}

}  // namespace kite::testing
