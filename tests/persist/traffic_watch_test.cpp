// The traffic watch: a moving station passing a watch point of "HSTS\TRAFFIC.HST" on its
// watched course, within the point's radius and fast enough, becomes an own object of the
// point's name that reports the passage.
#include <gtest/gtest.h>

#include "persist/history.h"
#include "persist/temp_tree.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "support/station_world.h"

namespace kite {
namespace {

struct WatchCase {
  const char* name;
  const char* point;   // the watch point's record: course 38-40, tolerance 43-44, radius 46-48
  const char* moving;  // the moving station's record
  const char* report;  // the point's record afterwards, empty when it was not passed
};

class TrafficWatch : public ::testing::TestWithParam<WatchCase> {};

TEST_P(TrafficWatch, APassedPointBecomesAnObjectOfThePassage) {
  const WatchCase& c = GetParam();
  testing::TempTree tree;
  station::World w(platform::HeadlessDevices({2024, 5, 21, 14, 5, 0}));
  w.DataDir = tree.root();
  testing::PrepareStation(w);
  tree.Write(
      "HSTS/TRAFFIC.HST",
      std::string("FARAWAY   *211400z3000.00N/09000.00W-090/010/005\r\n") + c.point + "\r\n");
  w.stations.StationCount = 1;
  w.stations.record[1] = c.moving;
  w.stations.CurrentStation = 1;
  w.clock().Sleep(100);
  persist::TrafficWatch(w, c.moving);
  EXPECT_EQ(w.stations.CurrentStation, 1);  // the caller's station is still in hand
  int point = station::StationIndex(w, station::Left(c.point, 9));
  if (std::string(c.report).empty()) {
    EXPECT_EQ(point, -1);
    EXPECT_EQ(w.stations.StationCount, 1);
    return;
  }
  ASSERT_EQ(point, 2);
  EXPECT_EQ(w.stations.record[point].Trimmed(), c.report);
  EXPECT_EQ(w.stations.interval[point], 30);
  EXPECT_EQ(w.stations.nextTime[point], w.Now());  // sent by the object sender at once
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrafficWatch,
    ::testing::Values(
        WatchCase{"Course092At55KnotsWatch090", "BRIDGE    *211400z4903.50N/07201.75W-090/010/005",
                  "K1ABC     @211405z4903.52N/07201.70W>092/055/car",
                  "BRIDGE    +211405z4903.52N\\07201.70Wm092/055/{64} MPH  Time 1405 by K1ABC"},
        WatchCase{"Course002Watch355", "NORTHGATE *211400z4903.50N/07201.75W-355/010/005",
                  "K1ABC     @211405z4903.52N/07201.70W>002/030",
                  "NORTHGATE +211405z4903.52N\\07201.70Wm002/030/{35} MPH  Time 1405 by K1ABC"},
        WatchCase{"Course120Watch090", "BRIDGE    *211400z4903.50N/07201.75W-090/010/005",
                  "K1ABC     @211405z4903.52N/07201.70W>120/055", ""},
        WatchCase{"ThreeKnotsIsNotMoving", "BRIDGE    *211400z4903.50N/07201.75W-090/010/005",
                  "K1ABC     @211405z4903.52N/07201.70W>090/003", ""},
        WatchCase{"OutsideTheRadius", "BRIDGE    *211400z4903.50N/07201.75W-090/010/005",
                  "K1ABC     @211405z4909.00N/07201.70W>090/055", ""},
        WatchCase{"NoCourseGiven", "BRIDGE    *211400z4903.50N/07201.75W-090/010/005",
                  "K1ABC     @211405z4903.52N/07201.70W>400/055", ""},
        WatchCase{"SpecialReportPassesEveryCourse",
                  "BRIDGE    *211400z4903.50N/07201.75W-090/010/005",
                  "K1ABC     @211405z4903.52N/07201.70W>270/000/C6/",
                  "BRIDGE    +211405z4903.52N\\07201.70Wm270/000/{00} MPH  Time 1405 by K1ABC"},
        WatchCase{"AHundredKnotsKeepsItsHundreds",
                  "BRIDGE    *211400z4903.50N/07201.75W-090/010/005",
                  "K1ABC     @211405z4903.52N/07201.70W>090/120",
                  "BRIDGE    +211405z4903.52N\\07201.70Wm090/120/{140} MPH  Time 1405 by K1ABC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrafficWatchFiles, NoWatchPointFileLeavesTheReportAlone) {
  testing::TempTree tree;
  station::World w(platform::HeadlessDevices({2024, 5, 21, 14, 5, 0}));
  w.DataDir = tree.root();
  testing::PrepareStation(w);
  persist::TrafficWatch(w, "K1ABC     @211405z4903.52N/07201.70W>092/055");
  EXPECT_EQ(w.stations.StationCount, 0);
}

// With a full table the point's new entry drops the oldest: the caller's station, further
// down now, is still the one in hand.
TEST(TrafficWatchFiles, AFullTableKeepsTheCallersStationInHand) {
  testing::TempTree tree;
  station::World w(platform::HeadlessDevices({2024, 5, 21, 14, 5, 0}));
  w.DataDir = tree.root();
  testing::PrepareStation(w);
  tree.Write("HSTS/TRAFFIC.HST", "BRIDGE    *211400z4903.50N/07201.75W-090/010/005\r\n");
  const std::string moving = "K1ABC     @211405z4903.52N/07201.70W>092/055";
  for (int i = 1; i < station::MaxStations; ++i)
    w.stations.record[i] = "K" + std::to_string(1000 + i) + "     @211405z4000.00N/07500.00W-";
  w.stations.StationCount = station::MaxStations - 1;
  w.stations.record[5] = moving;
  w.stations.CurrentStation = 5;
  persist::TrafficWatch(w, moving);
  EXPECT_EQ(w.stations.StationCount, station::MaxStations - 1);
  ASSERT_GE(w.stations.CurrentStation, 1);
  EXPECT_LT(w.stations.CurrentStation, 5);  // the oldest entries made room
  EXPECT_EQ(w.stations.record[w.stations.CurrentStation].Trimmed(), moving);
  EXPECT_EQ(station::StationIndex(w, "BRIDGE"), station::MaxStations - 1);
}

}  // namespace
}  // namespace kite
