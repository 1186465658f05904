// Serial ports on a real pty and network ports on loopback: line settings, loss and reopening.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/clock.h"
#include "platform/kite_error.h"
#include "platform/local_listener.h"
#include "platform/open_port.h"
#include "platform/pty_pair.h"
#include "platform/serial_tty.h"
#include "platform/tcp_port.h"

namespace kite::platform {
namespace {

using kite::testing::LocalListener;
using kite::testing::PtyPair;
using kite::testing::RecvFor;
namespace fs = std::filesystem;

// Reads from the port until `n` bytes came or a second of real time passed.
std::string ReadFor(SerialPort& port, std::size_t n) {
  std::string got;
  // 200 rounds of 5 ms make up the second. A round that reads counts too, and as each read takes
  // all that waits, the result can be longer than `n`.
  for (int i = 0; i < 200 && got.size() < n; ++i) {
    if (port.Waiting() > 0)
      got += port.ReadAll();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

fs::path TempDir(const std::string& name) {
  // The process id keeps two runs at the same time apart; clearing first removes what an earlier
  // run with the same id left behind.
  fs::path d =
      fs::temp_directory_path() / ("kite_serial_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(TtyPort, BytesBothWaysAndPartialLines) {
  PtyPair pty;
  ASSERT_FALSE(pty.slave.empty());
  SimClock clock({});
  TtyPort port(clock, pty.slave);
  port.Open(9600);
  EXPECT_TRUE(port.IsOpen());
  EXPECT_GE(port.WaitFd(), 0);
  EXPECT_EQ(port.Waiting(), 0);
  EXPECT_EQ(port.ReadAll(), "");

  port.Write("MYCALL N0CALL\r");
  EXPECT_EQ(pty.Receive(1, "\r"), "MYCALL N0CALL\r");

  // A line arrives in pieces; each read returns what is there, nothing is lost or reordered.
  pty.Send("N0CALL>KIT");
  EXPECT_EQ(ReadFor(port, 10), "N0CALL>KIT");
  pty.Send("tfc:hello\r");
  EXPECT_EQ(ReadFor(port, 10), "tfc:hello\r");
  // Raw line: control characters and NULs pass untouched, CR is not turned into LF.
  pty.Send(std::string("\x01\x1b\0\x02\r\n", 6));
  // The explicit length keeps the NUL in the string: without it the literal would end after two
  // bytes.
  EXPECT_EQ(ReadFor(port, 6), std::string("\x01\x1b\0\x02\r\n", 6));

  port.SetDtr(false);
  EXPECT_FALSE(port.Dtr());
  port.SetDtr(true);
  EXPECT_TRUE(port.Dtr());
}

// The descriptors this process holds.
int OpenDescriptors() {
  // Listing the directory holds a descriptor of its own, so each count is one too high. Only
  // compare counts with each other, where the extra one cancels out.
  return static_cast<int>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

TEST(TtyPort, RawEightNoneOneWithoutFlowControlAtEachSpeedAndReopensWithoutLeaking) {
  PtyPair pty;
  ASSERT_FALSE(pty.slave.empty());
  SimClock clock({});
  TtyPort port(clock, pty.slave);
  port.Open(9600);
  // Taken with the port already open, so it includes the port's descriptor. Each Open below must
  // give up the old one to stay at this count, and Close must bring it one lower.
  const int held = OpenDescriptors();
  for (int baud : {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}) {
    SCOPED_TRACE(baud);
    port.Open(baud);
    termios t{};
    // Asks the kernel through the port's own descriptor, so the checks see the settings in force
    // and not what the port remembers.
    ASSERT_EQ(::tcgetattr(port.WaitFd(), &t), 0);
    EXPECT_EQ(::cfgetispeed(&t), SpeedConstant(baud));
    EXPECT_EQ(::cfgetospeed(&t), SpeedConstant(baud));
    // CSIZE is a field of several bits, so it is compared with CS8 whole; a test for non-zero
    // would also pass for CS6 or CS7.
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    // Without CLOCAL the line would heed the carrier signal, which a three-wire cable never
    // raises.
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_NE(t.c_cflag & CREAD, 0u);
    // Each of these flags would swallow or change bytes: IXON takes 0x11 and 0x13 as flow control,
    // ISTRIP clears the eighth bit, ICRNL turns CR into LF.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    // ICANON would hold input back until a line feed, and the lines here end in a carriage return.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(OpenDescriptors(), held);
  }
  port.Close();
  EXPECT_EQ(OpenDescriptors(), held - 1);
  // A speed without a constant gives 0, which is also termios's B0, "hang up", so a caller must
  // check for it before setting a speed.
  EXPECT_EQ(SpeedConstant(1234), 0u);
}

TEST(TtyPort, BurstLargerThanTheLineBuffer) {
  PtyPair pty;
  SimClock clock({});
  TtyPort port(clock, pty.slave);
  port.Open(9600);
  std::string burst;
  // The running number makes each line different, so a lost, doubled or swapped piece shows in the
  // comparison.
  for (int i = 0; burst.size() < 200000; ++i)
    burst += "N" + std::to_string(i) + ">KITtfc,WIDE*:!4903.50N/07201.75W-burst line\r";
  // Sent from a second thread so that the loop below can drain the line while the burst is still
  // being written.
  std::thread writer([&] { pty.Send(burst); });
  std::string got;
  // The limit is in real time, as the simulated clock does not move here.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (got.size() < burst.size() && std::chrono::steady_clock::now() < end) {
    if (port.Waiting() > 0) {
      got += port.ReadAll();
    } else {
      // Sleeps until bytes arrive, but at most 10 ms, so that the deadline is looked at again.
      pollfd p{port.WaitFd(), POLLIN, 0};
      ::poll(&p, 1, 10);
    }
  }
  writer.join();
  EXPECT_EQ(got.size(), burst.size());
  EXPECT_TRUE(got == burst);
}

TEST(TtyPort, FarEndClosesAndComesBack) {
  fs::path dir = TempDir("vanish");
  fs::path link = dir / "ttyTNC";  // as a udev link names an adapter
  auto first = std::make_unique<PtyPair>();
  fs::create_symlink(first->slave, link);
  SimClock clock({});
  // The port is given the link and not the pty's own path: the second pty can have another path,
  // and only the link's name stays the same.
  TtyPort port(clock, link.string());
  port.Open(4800);
  first->Send("half a li");
  EXPECT_EQ(ReadFor(port, 9), "half a li");

  // The adapter is pulled: reported once as a device I/O error, then the port is quiet.
  first.reset();
  int errors = 0;
  // A throw skips the rest of its round, so the later rounds show that all three calls are quiet
  // once the loss has been told.
  for (int i = 0; i < 5; ++i) {
    try {
      port.Waiting();
      port.ReadAll();
      port.Write("lost\r");
    } catch (const KiteError& e) {
      EXPECT_EQ(e.number(), errclass::kDeviceIo);
      ++errors;
    }
  }
  EXPECT_EQ(errors, 1);
  // IsOpen tells that the program holds the port open, Connected that a device is behind it; a
  // loss changes only the second.
  EXPECT_TRUE(port.IsOpen());
  EXPECT_FALSE(port.Connected());

  // It comes back under the same name; the port reopens on its timer, not before.
  PtyPair second;
  fs::remove(link);
  fs::create_symlink(second.slave, link);
  // The clock has not moved since the loss, so this call must not reopen although the link is
  // already good.
  EXPECT_EQ(port.Waiting(), 0);
  EXPECT_FALSE(port.Connected());
  clock.Advance(kReopenInterval + 0.1);
  // Reopening happens inside a call like this one; moving the clock only makes it due.
  EXPECT_EQ(port.Waiting(), 0);
  EXPECT_TRUE(port.Connected());
  second.Send("back\r");
  EXPECT_EQ(ReadFor(port, 5), "back\r");
  port.Write("conv\r");
  EXPECT_EQ(second.Receive(1, "\r"), "conv\r");
  fs::remove_all(dir);
}

TEST(TtyPort, MissingDeviceIsReportedAndPickedUpWhenPlugged) {
  fs::path dir = TempDir("missing");
  fs::path link = dir / "ttyUSB9";
  SimClock clock({});
  TtyPort port(clock, link.string());
  try {
    port.Open(9600);
    FAIL() << "opened a missing device";
  } catch (const KiteError& e) {
    EXPECT_EQ(e.number(), errclass::kFileNotFound);
  }
  // Open has thrown, yet the port counts as open: that is what lets it pick the device up later
  // without a second Open.
  EXPECT_TRUE(port.IsOpen());
  port.Write("dropped\r");  // no device: nothing to write to, no error
  PtyPair pty;
  fs::create_symlink(pty.slave, link);
  clock.Advance(kReopenInterval + 0.1);
  port.Waiting();
  ASSERT_TRUE(port.Connected());
  port.Write("x\r");
  EXPECT_EQ(pty.Receive(1, "\r"), "x\r");
  fs::remove_all(dir);
}

TEST(TcpPort, LoginOnEveryConnectBytesBothWaysAndReconnect) {
  LocalListener server;
  SimClock clock({});
  auto made = MakePort(clock, "tcp:127.0.0.1:" + std::to_string(server.port));
  auto* port = dynamic_cast<TcpPort*>(made.get());
  ASSERT_NE(port, nullptr);
  // Set before Open, because the login goes out as soon as a connection is made.
  port->SetLogin("user N0CALL pass 12345");
  port->Open(9600);
  EXPECT_EQ(port->Name(), "tcp:127.0.0.1:" + std::to_string(server.port));
  // The name may be shown to the user, so the login's pass code must not be in it.
  EXPECT_EQ(port->Name().find("12345"), std::string::npos);
  int peer = server.Accept();
  ASSERT_GE(peer, 0);
  port->Write("conv\r");
  // The login comes first, with CR LF added, even though the program wrote right after Open.
  EXPECT_EQ(RecvFor(peer, 2, "conv\r"), "user N0CALL pass 12345\r\nconv\r");
  std::string line = "N1ABC>KITtfc,WIDE*:>status\r";
  ::send(peer, line.data(), line.size(), 0);
  EXPECT_EQ(ReadFor(*port, line.size()), line);

  // The server goes away: one device error, then quiet until it takes calls again.
  ::close(peer);
  int errors = 0;
  // The close takes a moment to reach the port, so it is asked for up to a quarter of a second,
  // ending at the first error.
  for (int i = 0; i < 50 && errors == 0; ++i) {
    try {
      port->Waiting();
      port->ReadAll();
    } catch (const KiteError& e) {
      EXPECT_EQ(e.number(), errclass::kDeviceIo);
      ++errors;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(errors, 1);
  EXPECT_NO_THROW(port->Waiting());
  clock.Advance(kReopenInterval + 0.1);
  port->Waiting();
  int again = server.Accept();
  ASSERT_GE(again, 0);
  // A connection may need several calls to complete; each Waiting lets it go on.
  for (int i = 0; i < 100 && !port->Connected(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    port->Waiting();
  }
  EXPECT_TRUE(port->Connected());
  // Nothing was written since the reconnect, so these bytes are the port's own repeat of the
  // login.
  EXPECT_EQ(RecvFor(again, 2, "\r\n"), "user N0CALL pass 12345\r\n");
  ::close(again);
}

TEST(TcpPort, APeerThatSaysGoodbyeAndClosesIsStillReportedGone) {
  LocalListener server;
  SimClock clock({});
  TcpPort port(clock, "127.0.0.1", std::to_string(server.port));
  port.Open(9600);
  int peer = server.Accept();
  ASSERT_GE(peer, 0);
  for (int i = 0; i < 100 && !port.Connected(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    port.Waiting();
  }
  ASSERT_TRUE(port.Connected());
  // The last line and the end of the connection come together.
  std::string line = "*** DISCONNECTED\r";
  ::send(peer, line.data(), line.size(), 0);
  ::close(peer);
  // Gives the line and the close time to arrive, so that the port's first look finds both.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::string got;
  int errors = 0;
  for (int i = 0; i < 50; ++i) {
    try {
      // ReadAll is called only when bytes wait, so the end of the connection must come out of
      // Waiting itself, and only after the last line has been handed over.
      if (port.Waiting() > 0) got += port.ReadAll();
    } catch (const KiteError& e) {
      EXPECT_EQ(e.number(), errclass::kDeviceIo);
      ++errors;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(got, line);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(port.Connected());
  EXPECT_TRUE(port.IsOpen());
}

TEST(TcpPort, RefusedConnectionIsADeviceErrorAndKeepsTrying) {
  int port_number;
  {
    // The listener's scope ends before the port is used, which leaves a port number that nobody
    // listens on.
    LocalListener gone;
    port_number = gone.port;
  }
  SimClock clock({});
  TcpPort port(clock, "127.0.0.1", std::to_string(port_number));
  EXPECT_THROW(port.Open(9600), KiteError);
  EXPECT_TRUE(port.IsOpen());
  EXPECT_NO_THROW(port.Write("lost\r"));
  EXPECT_EQ(port.Waiting(), 0);
}

TEST(OpenPort, ComPortsFromThePortsFile) {
  fs::path dir = TempDir("ports");
  // Without a ports file COMn is /dev/ttyS(n-1), so COM4: gives ttyS3.
  EXPECT_EQ(ComPortSpec(dir.string(), "COM1:"), "/dev/ttyS0");
  EXPECT_EQ(ComPortSpec(dir.string(), "COM4:"), "/dev/ttyS3");
  EXPECT_EQ(ComPortSpec(dir.string(), "NONE"), "");
  fs::create_directories(dir / "SYSTEM");
  // The entries mix the accepted forms: a blank or an equals sign after the name, no colon in it,
  // comments with * or #, and both line ends.
  std::ofstream(dir / "SYSTEM" / "PORTS.TXT") << "* comment\r\nCOM1 /dev/ttyUSB0\r\n"
                                              << "COM3=tcp:192.0.2.7:4001\r\n# other\n";
  EXPECT_EQ(ComPortSpec(dir.string(), "COM1:"), "/dev/ttyUSB0");
  // A port the file does not list keeps its default.
  EXPECT_EQ(ComPortSpec(dir.string(), "COM2:"), "/dev/ttyS1");
  EXPECT_EQ(ComPortSpec(dir.string(), "COM3:"), "tcp:192.0.2.7:4001");
  SimClock clock({});
  // MakePort only picks the class from the spec's prefix and opens nothing, so the device and the
  // file need not exist.
  EXPECT_NE(dynamic_cast<TcpPort*>(MakePort(clock, "tcp:localhost:8001").get()), nullptr);
  EXPECT_NE(dynamic_cast<TtyPort*>(MakePort(clock, "/dev/ttyUSB0").get()), nullptr);
  EXPECT_NE(dynamic_cast<ReplayPort*>(MakePort(clock, "file:x.txt").get()), nullptr);
  EXPECT_THROW(MakePort(clock, "tcp:nohostport"), KiteError);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kite::platform
