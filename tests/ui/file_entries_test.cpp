// FILE Print and FILE DOS: the printed kinds the PRINT menu selects, and the operator's shell in
// the station's own terminal (a real pseudo-terminal), with the screen given back as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/recording_keys.h"
#include "platform/devices.h"
#include "station/world.h"
#include "ui/menus/operating_menus.h"
#include "ui/pages.h"

namespace kite::ui {
namespace {

using W = station::World;

// Record 0 is the own station and StationCount is the highest index in use, so a count of 1 goes
// with two records.
W MakeWorld() {
  W w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.stations.record[0] = "N0CALL    @011200z3900.00N/07700.00W-";
  w.stations.record[1] = "W1AW      @011200z4142.50N/07243.50W-";
  w.stations.StationCount = 1;
  w.display.DisplayMode = " MP";
  return w;
}

TEST(PrintMenu, AsksItsQuestion) {
  W w = MakeWorld();
  auto& rec = testing::UseKeys(w, "<Enter>");
  PrintMenu(w);
  EXPECT_EQ(
      rec.RowAt(0, 43).rfind(
          " PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, Wx, None ? _", 0),
      0u);
}

// PrintMode is a sum of bits that the letters toggle: B is 1, M is 2, and P with S makes 72, which
// is 8 + 64. A sets 23 = 1 + 2 + 4 + 16 outright, so a W chosen before is lost.
TEST(PrintMenu, TogglesTheKindsAndShowsTheSelection) {
  struct Case {
    const char* name;
    std::vector<const char*> answers;  // one menu each
    float mode;
    const char* notice;  // the second-row right notice area afterwards
  } cases[] = {
      {"Bulletins", {"B"}, 1, "PRINT Blns"},
      {"BulletinsTwiceIsNone", {"B", "B"}, 0, ""},
      {"AllAfterWeatherDropsWeather", {"W", "A"}, 23, "PRINT Blns,Msgs,Obj,Trf"},
      {"PositsAndStatus", {"P", "S"}, 72, "PRINT,Sta,Pos"},
      {"NoneClearsTheNotice", {"M", "N"}, 0, ""},
      {"OtherKeyChangesNothing", {"M", "Z"}, 2, "PRINT,Msgs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    W w = MakeWorld();
    std::string keys;
    for (const char* a : c.answers) keys += a;
    testing::UseKeys(w, keys);
    // One menu call takes one answer, and the script holds the answers of all the calls.
    for (std::size_t i = 0; i < c.answers.size(); ++i) PrintMenu(w);
    EXPECT_EQ(w.settings.PrintMode, c.mode);
    std::string area = w.screen().RowText(2).substr(53, 27);
    // The expected text is padded to the full 27 columns, so remains of a longer earlier notice
    // would fail the comparison.
    EXPECT_EQ(area, (c.notice + std::string(27, ' ')).substr(0, 27));
  }
}

TEST(DosShell, WithoutATerminalSaysSoAndLeavesTheScreen) {
  W w = MakeWorld();
  ShowPositionsPage(w);
  std::string top = w.screen().RowText(6);
  DosShell(w);
  EXPECT_EQ(w.screen().RowText(43).rfind("No command shell in this session", 0), 0u);
  EXPECT_EQ(w.screen().RowText(6), top);
  EXPECT_EQ(w.display.DisplayMode, "POS");
}

// The station in a child process whose terminal is the slave of a new pty, the operator typing
// into the master; the child reports on its terminal what its screen showed afterwards.
std::string ShellOnPty(const std::string& typed) {
  // O_NOCTTY keeps the new terminal from becoming the controlling one of the test process.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no pty";
  std::string slave = ptsname(master);
  pid_t pid = fork();
  if (pid == 0) {
    // A process can take a controlling terminal only as a session leader without one, so this has
    // to come before TIOCSCTTY.
    setsid();
    int fd = open(slave.c_str(), O_RDWR);
    ioctl(fd, TIOCSCTTY, 0);
    dup2(fd, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    // A fixed shell makes the arithmetic in the typed script independent of the user's login
    // shell.
    setenv("SHELL", "/bin/sh", 1);
    W w = MakeWorld();
    w.dev.shell = std::make_unique<platform::TerminalShell>(w.clock());
    ShowPositionsPage(w);
    std::string before = w.screen().RowText(6);
    // Row 6 is wiped after its text is kept, so the report can say "same" only if DosShell brings
    // the page back.
    w.screen().ClearRow(6);
    DosShell(w);
    std::string report = std::string("\nBACK ") +
                         (w.screen().RowText(6) == before ? "same" : "changed") + " " +
                         w.display.DisplayMode + "\n";
    if (write(1, report.data(), report.size()) < 0) _exit(3);
    // _exit skips the exit handlers and stdio buffers copied from the test process by fork.
    _exit(0);
  }
  if (write(master, typed.data(), typed.size()) < 0) return "no write";
  std::string seen;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool ended = false;
  while (std::chrono::steady_clock::now() < until) {
    // The short wait lets the loop notice the child's end even when no output comes.
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) == 1) {
      char buf[512];
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) seen.append(buf, static_cast<std::size_t>(n));
    }
    // Once reaped, the child must not be waited for again; ended guards that.
    if (!ended && waitpid(pid, nullptr, WNOHANG) == pid) ended = true;
    // Output arrives in pieces, so the child's end is not enough: the report must be there up to
    // its line end.
    if (ended && seen.find("BACK") != std::string::npos && seen.back() == '\n') break;
  }
  // Past the deadline the child is killed and then reaped, so that no process outlives the test.
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(master);
  return seen;
}

TEST(DosShell, RunsTheOperatorsShellAndGivesThePageBack) {
  // The terminal echoes the typed line too, but the echo holds the formula; "shell-42" can come
  // only from a shell that worked it out.
  std::string seen = ShellOnPty("echo shell-$((6*7))\nexit\n");
  EXPECT_NE(seen.find("shell-42"), std::string::npos) << seen;
  EXPECT_NE(seen.find("BACK same POS"), std::string::npos) << seen;
}

}  // namespace
}  // namespace kite::ui
