// The program with its own GPS on the TNC port: bursts of one RMC and one GGA a second, in
// either order, move the own station every second, end on the last fix and leave the
// receiver's decimal course and speed as whole numbers in the record and on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persist/temp_tree.h"
#include "station/basic.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace kite::gps {
namespace {

namespace fs = std::filesystem;

constexpr int kFixes = 6;

// The latitude of fix k: a minute further north each second.
std::string Latitude(int k) { return "38" + station::ZeroPad(50 + k, 2) + ".00N"; }

// The replay of the drive: a burst a second, RMC and GGA in the order asked.
std::string Drive(bool rmc_first) {
  // The drive begins once start-up is over.
  std::string out = "~wait 6\n";
  for (int k = 0; k < kFixes; ++k) {
    std::string ss = station::ZeroPad(k, 2);
    std::string lat = "38" + station::ZeroPad(50 + k, 2) + ".000";
    std::string rmc = "$GPRMC,1500" + ss + ",A," + lat + ",N,07629.110,W,32.397,45.00,140524,,";
    std::string gga = "$GPGGA,1500" + ss + "," + lat + ",N,07629.110,W,1,08,0.9,10.0,M,,M,,";
    out += (rmc_first ? rmc + "\n" + gga : gga + "\n" + rmc) + "\n~wait 1\n";
  }
  return out;
}

// Row `r` (1-based) of a screen dump.
std::string Row(const std::string& dump, int r) {
  std::istringstream rows(dump);
  std::string row;
  for (int i = 0; i < r && std::getline(rows, row);) ++i;
  return row;
}

// Which fix of the drive the own record holds: -1 for the start position, -2 for none.
// The latitude is compared in capitals: the hemisphere letter's case tells whether someone is
// at the keyboard.
int FixOf(const std::string& record) {
  if (record.size() < 36) return -2;
  std::string latitude = station::UCase(record.substr(18, 8));
  if (latitude == "3900.00N") return -1;
  for (int k = 0; k < kFixes; ++k)
    if (latitude == Latitude(k)) return k;
  return -2;
}

struct Order {
  const char* name;
  bool rmc_first;
};
void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }

class OwnGpsBursts : public ::testing::TestWithParam<Order> {};

TEST_P(OwnGpsBursts, MoveTheOwnStationEverySecondWithCourseAndSpeed) {
  auto tree = testing::FreshTestDir("own-gps-bursts");
  testing::CopyShippedTree(tree);
  fs::create_directories(tree / "BAKS");
  testing::WriteStationConfig(tree, "N0CALL    @141000z3900.00N/07629.11W-", 0,
                              [](station::World& w) { w.settings.GpsOnTncPort = -1; });
  fs::path replay = tree / "gps.txt";
  std::ofstream(replay, std::ios::binary) << Drive(GetParam().rmc_first);

  // The run ended after this many seconds: its screen dump.
  auto run = [&](int seconds, const std::string& keys) {
    std::ofstream(tree / "keys.txt", std::ios::binary) << keys;
    int status = testing::Run(
        {KITE_BINARY, "--headless", "--data", tree.string(), "--tnc", "file:" + replay.string(),
         "--clock", "2024-05-14T10:00:00", "--exit-after", std::to_string(seconds), "--keys",
         (tree / "keys.txt").string(), "--dump-screen", (tree / "screen.txt").string()});
    EXPECT_EQ(status, 0);
    return testing::ReadFile(tree / "screen.txt");
  };
  // The same run ended after 5, 6, ... seconds, the positions page open (the own station is its
  // first line): the fix the own record holds at each.
  std::vector<int> fix;
  std::string seen;
  for (int seconds = 5; seconds <= kFixes + 10; ++seconds) {
    std::string own = Row(run(seconds, "P"), 6);
    fix.push_back(FixOf(own));
    seen += "\n  " + std::to_string(seconds) + " s: " + own;
    ASSERT_GE(fix.back(), -1) << seen;
    if (fix.back() >= 0 && fix.back() < kFixes - 1) {
      EXPECT_EQ(own.substr(37, 7), "045/032") << seen;
    }
  }
  // Once the drive has begun, every second holds the next fix, until the last.
  for (std::size_t i = 1; i < fix.size(); ++i) {
    if (fix[i - 1] < 0 || fix[i - 1] == kFixes - 1) continue;
    EXPECT_EQ(fix[i], fix[i - 1] + 1) << seen;
  }
  EXPECT_EQ(fix.back(), kFixes - 1) << seen;
  EXPECT_EQ(fix.front(), -1) << seen;
  // On the map, the course and speed at the top left: 045, the degree sign, 32 knots as 36
  // miles an hour.
  std::string map = run(kFixes + 7, "");
  EXPECT_EQ(Row(map, 4).substr(0, 12), " 045\u00b0036MPH") << map;
  fs::remove_all(tree);
}

INSTANTIATE_TEST_SUITE_P(Orders, OwnGpsBursts,
                         ::testing::Values(Order{"RmcThenGga", true}, Order{"GgaThenRmc", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kite::gps
