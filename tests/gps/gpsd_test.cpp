// The own GPS behind a real gpsd daemon, fed a recorded drive by gpsfake: the own station
// moves as the sentences say, and the daemon's own reports never reach the receive step.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/devices.h"
#include "platform/gpsd_port.h"
#include "platform/open_port.h"
#include "station/basic.h"
#include "station/world.h"
#include "support/process.h"
#include "support/station_tree.h"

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

// gpsfake on `port`, one pass over the log at `cycle` seconds a sentence from the first client
// on; its output goes to `dir`.
pid_t StartGpsfake(int port, const std::string& log, const std::string& cycle,
                   const std::filesystem::path& dir) {
  return testing::StartProgram(
      {"gpsfake", "-1", "-q", "-c", cycle, "-P", std::to_string(port), log},
      testing::EnvironmentWith({"PATH=/usr/sbin:/usr/bin:/sbin:/bin"}),
      (dir / "gpsfake.out").string(), (dir / "gpsfake.err").string());
}

// A station on the real clock whose own GPS is the daemon on `port`.
station::World GpsdWorld(int port) {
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
  return w;
}

TEST(Gpsd, RecordedDriveMovesTheOwnStation) {
  if (!testing::OnPath("gpsfake") || ::access("/usr/sbin/gpsd", X_OK) != 0)
    GTEST_SKIP() << "gpsd and gpsfake are not installed (Debian packages gpsd, gpsd-clients)";
  const int port = FreePort();
  const std::string fixture = KITE_SOURCE_DIR "/tests/gps/fixtures/moving_fix.nmea";
  auto dir = testing::FreshTestDir("gpsd");
  // A sentence every quarter second.
  pid_t fake = StartGpsfake(port, fixture, "0.25", dir);
  ASSERT_GT(fake, 0);

  station::World w = GpsdWorld(port);
  ASSERT_NE(dynamic_cast<platform::GpsdPort*>(w.dev.aux.get()), nullptr);

  // The daemon takes a moment to start; the port keeps trying until it answers.
  // (Positions are compared in capitals: the hemisphere letter's case tells whether someone is
  // at the keyboard.)
  std::set<std::string> positions;
  auto own = [&] { return station::UCase(w.stations.record[0].Cols(19, 18)); };
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < until) {
    app::MainLoopPass(w);
    positions.insert(own());
    if (own() == "4907.00N/07202.25W") break;
  }
  ::kill(fake, SIGTERM);
  testing::WaitExit(fake, 5);

  EXPECT_EQ(own(), "4907.00N/07202.25W") << testing::ReadAll((dir / "gpsfake.err").string());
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

// A sentence with its checksum.
std::string Sentence(const std::string& body) {
  int sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char cs[4];
  std::snprintf(cs, sizeof cs, "%02X", sum);
  return "$" + body + "*" + cs;
}

// A minutes field of `width` digits before the point, four after.
std::string Minutes(double degrees, int width) {
  double whole = std::floor(degrees);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*d%07.4f", width, static_cast<int>(whole),
                (degrees - whole) * 60);
  return buf;
}

// Two minutes at 60 km/h (32.397 knots) on course 045, one RMC and one GGA a second, in the
// decimal forms the receiver sends. `own` receives the position text the own record takes from
// each fix (the first two decimals of the minutes).
std::string Drive(std::vector<std::string>& own) {
  std::string out;
  const double kDegree = std::acos(-1.0) / 180;
  double lat = 49 + 3.5 / 60, lon = 72 + 5.75 / 60;
  for (int k = 0; k <= 120; ++k) {
    char t[16];
    std::snprintf(t, sizeof t, "12%02d%02d.00", k / 60, k % 60);
    std::string la = Minutes(lat, 2), lo = Minutes(lon, 3);
    own.push_back(la.substr(0, 7) + "N/" + lo.substr(0, 8) + "W");
    out += Sentence("GPRMC," + std::string(t) + ",A," + la + ",N," + lo +
                    ",W,32.397,45.00,231226,,,A") +
           "\n";
    out += Sentence("GPGGA," + std::string(t) + "," + la + ",N," + lo +
                    ",W,1,08,0.9,120.0,M,-32.0,M,,") +
           "\n";
    // 16.667 m a second, half of it north and half east (a west longitude shrinks).
    double metres = 60000.0 / 3600 * std::sqrt(0.5);
    lat += metres / 1852 / 60;
    lon -= metres / (1852 * std::cos(lat * kDegree)) / 60;
  }
  return out;
}

// The fix a sentence line belongs to (seconds since the start of the drive), -1 for none.
int FixIndex(const std::string& line) {
  if (line.rfind("$GPRMC,12", 0) != 0 && line.rfind("$GPGGA,12", 0) != 0) return -1;
  return std::atoi(line.substr(9, 2).c_str()) * 60 + std::atoi(line.substr(11, 2).c_str());
}

// The drive replayed at its own pace by gpsd: at every sample the own position is the newest
// fix heard or the one before it, and the record and the screen keep the course and speed.
TEST(Gpsd, ADriveKeepsTheOwnStationWithinASecond) {
  if (!testing::OnPath("gpsfake") || ::access("/usr/sbin/gpsd", X_OK) != 0)
    GTEST_SKIP() << "gpsd and gpsfake are not installed (Debian packages gpsd, gpsd-clients)";
  const int port = FreePort();
  auto dir = testing::FreshTestDir("gpsd-drive");
  std::vector<std::string> fixes;
  std::ofstream((dir / "drive.nmea").string(), std::ios::binary) << Drive(fixes);
  // A sentence every half second: an RMC and a GGA a second.
  pid_t fake = StartGpsfake(port, (dir / "drive.nmea").string(), "0.5", dir);
  ASSERT_GT(fake, 0);

  station::World w = GpsdWorld(port);
  // The hemisphere letter's case tells whether someone is at the keyboard: positions are
  // compared in capitals.
  auto own_position = [&] { return station::UCase(w.stations.record[0].Cols(19, 18)); };
  const std::string start = own_position();
  const std::string shown =
      "045\xf8"
      "036MPH";
  int newest = -1, samples = 0, behind = 0, no_course = 0;
  long lines = 0;
  std::string first_fault;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(200);
  auto last_done = until;
  while (std::chrono::steady_clock::now() < until) {
    app::MainLoopPass(w);
    if (w.rx.PacketCount != lines) {
      lines = w.rx.PacketCount;
      newest = std::max(newest, FixIndex(w.rx.RxLine));
    }
    std::string own = own_position();
    if (newest < 0 || own == start) continue;
    ++samples;
    bool near = own == fixes[static_cast<std::size_t>(newest)] ||
                (newest > 0 && own == fixes[static_cast<std::size_t>(newest - 1)]);
    if (!near && behind++ == 0)
      first_fault = "fix " + std::to_string(newest) + " heard, own at " + own;
    std::string upper;
    for (int c = 2; c < 12; ++c) upper += static_cast<char>(w.screen().CharAt(4, c));
    if ((w.stations.record[0].Cols(38, 7) != "045/032" || upper != shown) && no_course++ == 0)
      first_fault += " / at fix " + std::to_string(newest) + ": " +
                     w.stations.record[0].Cols(38, 7) + " and " + upper;
    if (newest == 120 && last_done == until)
      last_done = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    if (std::chrono::steady_clock::now() > last_done) break;
  }
  ::kill(fake, SIGTERM);
  testing::WaitExit(fake, 5);
  ASSERT_EQ(newest, 120) << testing::ReadAll((dir / "gpsfake.err").string());
  EXPECT_GT(samples, 100);
  EXPECT_EQ(behind, 0) << first_fault;
  EXPECT_EQ(no_course, 0) << first_fault;
  EXPECT_EQ(own_position(), fixes.back());
}

// SETUP GPS "Timesync" in the program: the next GPS time from gpsd sets the clock's minutes and
// seconds, which a station heard afterwards carries in its time stamp.
TEST(Gpsd, TimesyncSetsTheClockFromTheNextGpsTime) {
  if (!testing::OnPath("gpsfake") || ::access("/usr/sbin/gpsd", X_OK) != 0)
    GTEST_SKIP() << "gpsd and gpsfake are not installed (Debian packages gpsd, gpsd-clients)";
  const int port = FreePort();
  auto tree = testing::FreshTestDir("gpsd-timesync");
  testing::CopyShippedTree(tree);
  testing::WriteStationConfig(tree, "N0CALL    @231200z3859.11N/07629.11W-", 0,
                              [](station::World& w) {
                                w.settings.GpsOnTncPort = -1;
                                w.settings.GpsDevice = -1;
                              });
  // A GPS half an hour off the computer's clock, at 10 seconds past its minute.
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  int minute = (utc.tm_min + 30) % 60;
  char t[16];
  std::snprintf(t, sizeof t, "%02d%02d10", utc.tm_hour, minute);
  std::string nmea;
  for (int i = 0; i < 8; ++i)
    nmea += Sentence("GPRMC," + std::string(t) + ",A,4903.500,N,07205.750,W,000.0,045.0,231226,,") +
            "\n";
  std::ofstream((tree / "gps.nmea").string(), std::ios::binary) << nmea;
  std::ofstream((tree / "tnc.txt").string(), std::ios::binary)
      << "~wait 12\nW1ABC>KITE:!4104.25N/07302.50W>heard after the sync\n";
  std::ofstream((tree / "keys.txt").string(), std::ios::binary) << "<Alt-S>GT";
  pid_t fake = StartGpsfake(port, (tree / "gps.nmea").string(), "1", tree);
  ASSERT_GT(fake, 0);
  int status = testing::Run(
      {KITE_BINARY, "--headless", "--data", tree.string(), "--tnc",
       "file:" + (tree / "tnc.txt").string(), "--aux", "gpsd:127.0.0.1:" + std::to_string(port),
       "--keys", (tree / "keys.txt").string(), "--exit-after", "16", "--dump-screen",
       (tree / "screen.txt").string()},
      40);
  ::kill(fake, SIGTERM);
  testing::WaitExit(fake, 5);
  EXPECT_EQ(status, 0);
  std::string screen = testing::ReadAll((tree / "screen.txt").string());
  EXPECT_NE(screen.find("* PC now locked to GPS mins & secs *"), std::string::npos) << screen;
  std::string backup = testing::ReadAll((tree / "BAKS" / "BACKUP.BK").string());
  auto at = backup.find("\np,W1ABC     !");
  ASSERT_NE(at, std::string::npos) << "the station heard nothing";
  // "DDHHMMz": the minute is the GPS's (its seconds were 10, and 16 s have not passed since).
  std::string stamp = backup.substr(at + 14, 7);
  EXPECT_EQ(stamp.substr(4, 2), std::string(t).substr(2, 2)) << stamp;
  std::filesystem::remove_all(tree);
}

}  // namespace
}  // namespace kite::gps
