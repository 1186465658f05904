#pragma once
// Programs a test runs: started without a shell, with an environment of its choosing, their
// output in files, waited for with a time limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"

extern char** environ;

namespace kite::testing {

// A new, empty directory for the running test (`what` tells the suites apart).
inline std::filesystem::path FreshTestDir(const std::string& what) {
  auto dir = std::filesystem::temp_directory_path() /
             ("kite-" + what + "-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A copy of the shipped installation tree at `to`: a run writes its backup and logs there, never
// into the checkout.
inline void CopyShippedTree(const std::filesystem::path& to) {
  std::filesystem::copy(std::filesystem::path(KITE_SOURCE_DIR) / "data", to,
                        std::filesystem::copy_options::recursive);
}

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty() && access((d + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// The environment of this process with some variables replaced ("NAME=value") or removed
// ("NAME").
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  auto name_of = [](const std::string& s) { return s.substr(0, s.find('=')); };
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool changed = false;
    for (const auto& c : changes) changed = changed || name_of(c) == name_of(v);
    if (!changed) env.push_back(v);
  }
  for (const auto& c : changes)
    if (c.find('=') != std::string::npos) env.push_back(c);
  return env;
}

// Starts a program; its output goes to the files named (empty: /dev/null).
inline pid_t StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const std::string& out_path = {}, const std::string& err_path = {}) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out_path.empty() ? "/dev/null" : out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err_path.empty() ? "/dev/null" : err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> a = argv, e = env;
  std::vector<char*> av, ev;
  for (auto& s : a) av.push_back(s.data());
  av.push_back(nullptr);
  for (auto& s : e) ev.push_back(s.data());
  ev.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, av[0], &fa, nullptr, av.data(), ev.data());
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// The exit status, or -1 when the program did not end in time (it is then killed).
inline int WaitExit(pid_t pid, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

inline std::string ReadAll(const std::string& path) {
  std::string text;
  platform::ReadWholeFile(path, text);
  return text;
}

// Waits until `ready` holds, up to `seconds`.
template <typename F>
bool WaitFor(F ready, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// A started program, for the tests that talk to it while it runs.
struct Child {
  pid_t pid = -1;
  int Wait(double seconds) { return WaitExit(pid, seconds); }
};

// Starts a program with this process's environment and its output thrown away.
inline Child Spawn(const std::vector<std::string>& argv) {
  return Child{StartProgram(argv, EnvironmentWith({}))};
}

// Runs a program to its end (at most `seconds`): its exit status, -1 when it had to be killed,
// -2 when it could not be started.
inline int Run(const std::vector<std::string>& argv, double seconds = 60) {
  Child c = Spawn(argv);
  if (c.pid < 0) return -2;
  return c.Wait(seconds);
}

}  // namespace kite::testing
