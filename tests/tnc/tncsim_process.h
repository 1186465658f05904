/*
 * Forks the simulator, learns its pty path from the first line it prints, and stops it on
 * destruction. The child's log file is the only later channel back: each reader reopens it from
 * the start, and WaitFor polls it. A failed start leaves device empty, so callers check that
 * first.
 */
#pragma once
// The TNC simulator as a separate process on a real pty, for the link tests.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kite::testing {

struct TncSimProcess {
  pid_t pid = -1;
  std::string device;
  std::string log;

  explicit TncSimProcess(const std::string& name, std::vector<std::string> extra = {}) {
    log = (std::filesystem::temp_directory_path() /
           ("tncsim_" + name + "_" + std::to_string(::getpid()) + ".log"))
              .string();
    std::remove(log.c_str());
    int out[2];
    if (::pipe(out) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      // argv points into these strings, so args must stay unchanged until execv.
      std::vector<std::string> args = {KITE_TNCSIM, "--pty", "--log", log};
      for (auto& e : extra) args.push_back(e);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    // Blocks until a newline or end of file; if execv fails, the child's exit closes the pipe and
    // ends the loop.
    std::string first;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') first += c;
    ::close(out[0]);
    if (first.rfind("PTY ", 0) == 0) device = first.substr(4);
  }
  ~TncSimProcess() {
    // pid is -1 after a failed pipe or fork, and kill(-1) would signal every process it may.
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    std::remove(log.c_str());
  }
  // A copy would signal and reap the same child twice.
  TncSimProcess(const TncSimProcess&) = delete;
  TncSimProcess& operator=(const TncSimProcess&) = delete;

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream f(log);
    std::string l;
    while (std::getline(f, l)) {
      auto sp = l.find(' ');
      // "12.5 CMD BT" becomes "CMD BT".
      lines.push_back(sp == std::string::npos ? l : l.substr(sp + 1));  // without the time
    }
    return lines;
  }
  std::vector<double> LogTimes() const {
    std::vector<double> t;
    std::ifstream f(log);
    std::string l;
    while (std::getline(f, l)) t.push_back(std::atof(l.c_str()));
    return t;
  }
  // Waits (real time) until a log entry equals `entry`.
  bool WaitFor(const std::string& entry, double seconds = 5) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      // Rereads the whole log, so an entry written before the call also matches.
      for (const auto& l : LogLines())
        if (l == entry) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

}  // namespace kite::testing
