// The own GPS behind a real gpsd daemon, fed a recorded drive by gpsfake: the own station
// moves as the sentences say, and the daemon's own reports never reach the receive step.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>

#include "app/startup.h"
#include "platform/devices.h"
#include "platform/gpsd_port.h"
#include "platform/open_port.h"
#include "station/world.h"
#include "support/process.h"

namespace kite::gps {
namespace {

// A TCP port of 127.0.0.1 that nothing listens on right now.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

TEST(Gpsd, RecordedDriveMovesTheOwnStation) {
  if (!testing::OnPath("gpsfake") || ::access("/usr/sbin/gpsd", X_OK) != 0)
    GTEST_SKIP() << "gpsd and gpsfake are not installed (Debian packages gpsd, gpsd-clients)";
  const int port = FreePort();
  const std::string fixture = KITE_SOURCE_DIR "/tests/gps/fixtures/moving_fix.nmea";
  auto dir = testing::FreshTestDir("gpsd");
  // One pass over the log, a sentence every quarter second, from the first client on.
  pid_t fake = testing::StartProgram(
      {"gpsfake", "-1", "-q", "-c", "0.25", "-P", std::to_string(port), fixture},
      testing::EnvironmentWith({"PATH=/usr/sbin:/usr/bin:/sbin:/bin"}),
      (dir / "gpsfake.out").string(), (dir / "gpsfake.err").string());
  ASSERT_GT(fake, 0);

  platform::Devices d = platform::HeadlessDevices({2026, 12, 23, 12, 0, 0});
  d.clock = std::make_unique<platform::RealClock>();
  d.keyboard = std::make_unique<platform::ScriptKeyboard>(*d.clock, "");
  d.speaker = std::make_unique<platform::RecordingSpeaker>(*d.clock);
  station::World w(std::move(d));
  w.DataDir = KITE_SOURCE_DIR "/data";
  w.stations.record[0] = "N0CALL    @231200z3859.11N/07629.11W-";
  w.settings.TncPortOn = 0;
  w.settings.GpsOnTncPort = -1;
  w.settings.GpsDevice = -1;
  w.dev.aux = platform::MakePort(w.clock(), "gpsd:127.0.0.1:" + std::to_string(port));
  ASSERT_NE(dynamic_cast<platform::GpsdPort*>(w.dev.aux.get()), nullptr);

  // The daemon takes a moment to start; the port keeps trying until it answers.
  std::set<std::string> positions;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < until) {
    app::MainLoopPass(w);
    positions.insert(w.stations.record[0].Cols(19, 18));
    if (w.stations.record[0].Cols(19, 18) == "4907.00N/07202.25W") break;
  }
  ::kill(fake, SIGTERM);
  testing::WaitExit(fake, 5);

  EXPECT_EQ(w.stations.record[0].Cols(19, 18), "4907.00N/07202.25W")
      << testing::ReadAll((dir / "gpsfake.err").string());
  // The start, at least one fix on the way, and the end.
  EXPECT_GE(positions.size(), 3u);
  for (const auto& p : positions) {
    if (p == "3859.11N/07629.11W") continue;
    EXPECT_EQ(p.substr(0, 3), "490") << p;
    EXPECT_EQ(p.substr(9, 3), "072") << p;
  }
  // Only sentences were handed on: the view buffer holds no report of the daemon's own.
  for (const auto& l : w.view.line) {
    EXPECT_EQ(l.find("\"class\""), std::string::npos) << l;
  }
}

}  // namespace
}  // namespace kite::gps
