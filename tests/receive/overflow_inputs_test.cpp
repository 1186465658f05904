// Inputs that once turned a float into an integer it could not hold: a waypoint whose key has
// a huge SSID, and a configuration with a time zone of hundreds of billions of hours.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persist/config.h"
#include "platform/files.h"
#include "receive/receive_line.h"
#include "station/basic.h"
#include "station/time_stamps.h"
#include "support/station_world.h"

namespace kite {
namespace {

TEST(OverflowInputs, HugeSsidOfANmeaWaypointIsNoSymbol) {
  station::World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  receive::ReceiveLine(w, "W1X-9>KITtfc:$GPWPL,10-7D1005");
  receive::ReceiveLine(w, "W1X-9>KITtfc:$GPWPL,4903.50,N,07201.75,W,K1ABC-1e300");
  receive::ReceiveLine(w, "W1X-9>KITtfc:$GPWPL,4903.50,N,07201.75,W,K1ABC-7");
  SUCCEED();
}

TEST(OverflowInputs, HugeTimeZoneStillGivesATimeStamp) {
  for (const char* zone : {"-4.44444e11,0,0", "4.4e30,0,0", "-5,0,0"}) {
    station::World w(platform::HeadlessDevices(testing::FixtureStart()));
    std::vector<std::string> lines = platform::SplitLines(persist::ConfigText(w));
    lines[19] = zone;
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    persist::ReadConfigText(w, text);
    EXPECT_EQ(w.persist.ConfigBadLine, 0) << zone;
    station::RebuildTimeStamps(w);
    EXPECT_EQ(w.time.ZuluStamp.size(), 7u) << zone;
    EXPECT_EQ(w.time.ZuluStamp.back(), 'z') << zone;
  }
  EXPECT_EQ(station::Int(1e300), std::numeric_limits<long>::max());
  EXPECT_EQ(station::Fix(-1e300), std::numeric_limits<long>::min());
  EXPECT_EQ(station::Int(std::nan("")), 0);
}

}  // namespace
}  // namespace kite
