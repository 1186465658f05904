// A view of ten stations as a golden snapshot: ambiguity circles, a faded station, a moving
// station with its course line and dead-reckoned point, area objects of each figure, a storm,
// a DF bearing, a range circle and a weather station.
#include <gtest/gtest.h>

#include "map/map_world.h"
#include "map/plot.h"
#include "map/png_golden.h"
#include "station/basic.h"

namespace kite::map {
namespace {

std::string Rec(const std::string& call, char type, const std::string& stamp,
                const std::string& lat, char table, const std::string& lon, char code,
                const std::string& ext = "", char marker = ' ') {
  return station::Left(call + std::string(9, ' '), 9) + marker + type + stamp + lat + table + lon +
         code + ext;
}

TEST(PlotGolden, TenStationsOfEveryKind) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39, 77, 4);
  w.settings.DeadReckoning = -1;
  auto& t = w.stations;
  const std::string now = "151200z";
  t.record[1] = Rec("K1AMB", '@', now, "3902.  N", '/', "07703.  W", '-');
  t.record[2] = Rec("K1OLD", '!', "151030z", "3858.  N", '/', "07704.  W", '-');
  t.record[3] = Rec("K1CAR", '!', "151154z", "3859.25N", '/', "07701.25W", '>', "045/020");
  t.record[4] = Rec("AREA0", '*', now, "3901.25N", '\\', "07656.25W", 'l', "010/410");
  t.record[5] = Rec("AREA1", '*', now, "3903.25N", '\\', "07658.25W", 'l', "110/910{001}");
  t.record[6] = Rec("AREA4", '*', now, "3857.25N", '\\', "07658.25W", 'l', "410/212");
  t.record[7] = Rec("STORM", '*', now, "3902.25N", '/', "07657.25W", '@', "090/001/TS>002&004");
  t.record[8] = Rec("K1DF", '@', now, "3858.25N", '/', "07656.25W", '\\', "000/000/045/918");
  t.record[9] = Rec("K1IG", '@', now, "3900.25N", '/', "07705.25W", '&', "PHG0010", 'I');
  t.record[10] = Rec("K1WX", '@', now, "3901.25N", '/', "07702.25W", '_', "180/005g010t045");
  t.StationCount = 10;
  PlotAllStations(w);
  EXPECT_TRUE(testing::MatchesGoldenPng(w.screen(), "ten_stations"));
}

}  // namespace
}  // namespace kite::map
