// The printer, the printer port and the command shell, against real files, real commands and a
// real terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <filesystem>

#include "platform/devices.h"
#include "platform/kite_error.h"
#include "support/process.h"

namespace kite::platform {
namespace {

namespace fs = std::filesystem;

class LocalDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::FreshTestDir("devices");
    fs::create_directories(dir_ / "SYSTEM");
    fs::create_directories(dir_ / "LOGS");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void WriteDevicesFile(const std::string& text) {
    std::ofstream(dir_ / "SYSTEM" / "DEVICES.CFG", std::ios::binary) << text;
  }
  int ErrorClassOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const KiteError& e) {
      return e.number();
    }
    return 0;
  }
  fs::path dir_;
};

TEST_F(LocalDevicesTest, TheDevicesFileNamesThePrinterAndThePort) {
  struct Case {
    const char* file;  // nullptr: no file
    bool headless;
    const char* printer;
    const char* parport;
    bool ok;
  } cases[] = {
      {nullptr, false, "lp", "file:SYSTEM/PARPORT.DAT", true},
      {nullptr, true, "file:LOGS/PRINTER.TXT", "file:SYSTEM/PARPORT.DAT", true},
      {"; comments only\r\n# and these\r\n\r\n", false, "lp", "file:SYSTEM/PARPORT.DAT", true},
      {"printer lpr -P office\r\nparport /dev/parport0\r\n", false, "lpr -P office",
       "/dev/parport0", true},
      // A headless run never starts the print command; a printer file it takes.
      {"printer lpr -P office\nparport /dev/parport1\n", true, "file:LOGS/PRINTER.TXT",
       "/dev/parport1", true},
      {"printer file:LOGS\\PRN.TXT  \n", true, "file:LOGS\\PRN.TXT", "file:SYSTEM/PARPORT.DAT",
       true},
      {"printr lp\nparport /dev/parport0\n", false, "lp", "/dev/parport0", false},
  };
  for (const auto& c : cases) {
    fs::remove(dir_ / "SYSTEM" / "DEVICES.CFG");
    if (c.file) WriteDevicesFile(c.file);
    LocalDevices got;
    std::string error;
    EXPECT_EQ(ReadLocalDevices(dir_.string(), c.headless, got, error), c.ok) << error;
    EXPECT_EQ(got.printer, c.printer) << (c.file ? c.file : "(none)");
    EXPECT_EQ(got.parport, c.parport) << (c.file ? c.file : "(none)");
    if (!c.ok) {
      EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
  }
}

TEST_F(LocalDevicesTest, APrinterFileGetsEveryLineWithItsLineEnd) {
  auto printer = MakePrinter("file:LOGS\\PRN.TXT", dir_.string());
  printer->PrintLine("KB0ABC>KITE:first");
  printer->PrintLine("second");
  EXPECT_EQ(testing::ReadAll((dir_ / "LOGS" / "PRN.TXT").string()),
            "KB0ABC>KITE:first\r\nsecond\r\n");
  auto nowhere = MakePrinter("file:NO/SUCH/DIR/PRN.TXT", dir_.string());
  EXPECT_NE(ErrorClassOf([&] { nowhere->PrintLine("x"); }), 0);
}

TEST_F(LocalDevicesTest, ThePrintCommandGetsWholePagesInOrderAndTheRestAtTheEnd) {
  const fs::path out = dir_ / "printed.txt";
  {
    // The words are the command's own: a name with a blank or a ";" is no shell's business.
    auto printer =
        MakePrinter("tee -a " + out.string() + " " + (dir_ / "also;echo").string(), dir_.string());
    for (int i = 1; i <= CommandPrinter::kPageLines + 5; ++i)
      printer->PrintLine("line " + std::to_string(i));
    // The first page is handed over as soon as it is full.
    EXPECT_TRUE(testing::WaitFor(
        [&] {
          return testing::ReadAll(out.string()).size() >= 9 * 7 + 51 * 8;  // lines 1-60
        },
        10));
  }
  std::string want;
  for (int i = 1; i <= CommandPrinter::kPageLines + 5; ++i)
    want += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(testing::ReadAll(out.string()), want);
  EXPECT_EQ(testing::ReadAll((dir_ / "also;echo").string()), want) << "a \";\" is just a character";
}

TEST_F(LocalDevicesTest, APrintCommandThatFailsIsReportedAsAPrinterFault) {
  {
    CommandPrinter missing({"/no/such/print-command"});
    missing.PrintLine("x");
    EXPECT_EQ(ErrorClassOf([&] { missing.Flush(); }), errclass::kPrinterFault);
  }
  // A command that ends without the page: the failure shows when the page is handed over (it
  // would not take it) or at the next line printed (it ended badly), whichever sees it first.
  CommandPrinter failing({"false"});
  failing.PrintLine("x");
  int cls = ErrorClassOf([&] { failing.Flush(); });
  testing::WaitFor(
      [&] {
        if (cls == 0) cls = ErrorClassOf([&] { failing.PrintLine("y"); });
        return cls != 0;
      },
      5);
  EXPECT_EQ(cls, errclass::kPrinterFault);
}

TEST_F(LocalDevicesTest, ThePortStateFileKeepsTheRegisterAcrossRuns) {
  auto port = MakeParallelPort("file:SYSTEM/PARPORT.DAT", dir_.string());
  EXPECT_EQ(port->Read(), 0);
  port->Write(0x1A5);  // eight data lines
  EXPECT_EQ(port->Read(), 0xA5);
  auto again = MakeParallelPort("file:SYSTEM/PARPORT.DAT", dir_.string());
  EXPECT_EQ(again->Read(), 0xA5);
}

TEST_F(LocalDevicesTest, APortDeviceThatIsNotThereIsReportedAndTriedAgain) {
  auto port = MakeParallelPort((dir_ / "parport9").string(), dir_.string());
  EXPECT_EQ(ErrorClassOf([&] { port->Read(); }), errclass::kFileNotFound);
  // A file that is no printer port cannot be claimed.
  std::ofstream(dir_ / "parport9") << "0\n";
  EXPECT_EQ(ErrorClassOf([&] { port->Write(1); }), errclass::kDeviceIo);
}

// Runs the shell in a child process whose terminal is the slave of a new pty; the test types
// into the master. The child's exit status: 0 when Run said the shell ran, 1 when it said
// there is none (its message then goes to the terminal).
struct ShellRun {
  int status = -1;
  std::string screen;  // what the terminal showed
};

ShellRun RunShellOnPty(const std::string& shell, const std::string& typed, bool with_terminal) {
  ShellRun r;
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return r;
  std::string slave = ptsname(master);
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    int fd = open(slave.c_str(), O_RDWR);
    ioctl(fd, TIOCSCTTY, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    dup2(with_terminal ? fd : open("/dev/null", O_RDONLY), 0);
    setenv("SHELL", shell.c_str(), 1);
    SimClock clock(LocalTime{});
    TerminalShell sh(clock);
    std::string message;
    bool ran = sh.Run(message);
    if (!message.empty()) {
      std::string line = message + "\n";
      if (write(1, line.data(), line.size()) < 0) _exit(3);
    }
    _exit(ran ? 0 : 1);
  }
  if (write(master, typed.data(), typed.size()) < 0) return r;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) == 1) {
      char buf[512];
      ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) r.screen.append(buf, static_cast<std::size_t>(n));
    }
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
  }
  // Whatever the terminal still holds.
  for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 50) == 1;) {
    char buf[512];
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    r.screen.append(buf, static_cast<std::size_t>(n));
  }
  close(master);
  return r;
}

TEST(TerminalShell, RunsTheOperatorsShellInTheTerminalUntilItIsLeft) {
  ShellRun r = RunShellOnPty("/bin/sh", "echo shell-$((6*7))\nexit\n", true);
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_NE(r.screen.find("shell-42"), std::string::npos) << r.screen;
}

TEST(TerminalShell, SaysPlainlyWhenThereIsNone) {
  ShellRun none = RunShellOnPty("/bin/sh", "", false);
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.screen.find("No command shell: KITE was not started from a terminal"),
            std::string::npos)
      << none.screen;
  ShellRun broken = RunShellOnPty("/no/such/shell", "", true);
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.screen.find("The command shell /no/such/shell could not be started"),
            std::string::npos)
      << broken.screen;
}

TEST(HeadlessDevices, PrintToMemoryAndHaveNoShell) {
  Devices d = HeadlessDevices(LocalTime{});
  ASSERT_TRUE(d.printer);
  d.printer->PrintLine("one");
  EXPECT_EQ(dynamic_cast<RecordingPrinter&>(*d.printer).lines, std::vector<std::string>{"one"});
  std::string message;
  EXPECT_FALSE(d.shell->Run(message));
  EXPECT_FALSE(message.empty());
}

}  // namespace
}  // namespace kite::platform
