// Time stamps of the PC clock, the age of a report's stamp, and the hourly counts.
#include "station/time_stamps.h"

#include <gtest/gtest.h>

#include "platform/devices.h"

namespace kite::station {

namespace {

World MakeWorld(int y, int mo, int d, int h, int mi, float tz = 0, float dst = 0) {
  World w(platform::HeadlessDevices({y, mo, d, h, mi, 0}));
  w.settings.TimeZone = tz;
  w.settings.DaylightSaving = dst;
  RebuildTimeStamps(w);
  return w;
}

TEST(TimeStamps, LocalAndZulu) {
  World w = MakeWorld(2026, 12, 22, 12, 34, -5);
  EXPECT_EQ(w.time.LocalDHM, "221234");
  EXPECT_EQ(w.time.LocalStamp, "221234 ");
  EXPECT_EQ(w.time.ZuluStamp, "221734z");
  // Daylight saving (the switch is -1 when on) takes one more hour off.
  World s = MakeWorld(2026, 7, 4, 12, 0, -5, -1);
  EXPECT_EQ(s.time.ZuluStamp, "041600z");
}

TEST(TimeStamps, DayWrapRules) {
  struct Case {
    int day, hour;
    const char* month;
    float tz;
    const char* zulu;
  } cases[] = {
      {28, 22, "02", -5, "010300z"},  // February ends after the 28th
      {27, 22, "02", -5, "280300z"},
      {30, 20, "04", -8, "010400z"},  // 30-day months
      {30, 20, "06", -8, "010400z"},
      {30, 20, "09", -8, "010400z"},
      {30, 20, "11", -8, "010400z"},
      {30, 20, "12", -8, "310400z"},  // ... but not December
      {31, 20, "12", -8, "010400z"},
      {1, 2, "03", 5, "282100z"},  // east of UTC on the 1st: the
                                   // last day of the month before
      {1, 2, "01", 5, "312100z"},
      {1, 2, "05", 5, "302100z"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZuluStampOf(c.day, c.hour, 0, c.month, c.tz, 0), c.zulu)
        << c.month << "-" << c.day << " " << c.hour;
}

TEST(TimeStamps, AgeOfAStamp) {
  World w = MakeWorld(2027, 1, 1, 2, 0);  // ZuluStamp 010200z
  struct Case {
    const char* stamp;
    float age;
  } cases[] = {
      {"@010100z", 1},   {"@312300z", 3},  // late on the last day of the month against the 1st
      {"@302000z", 30},  {"@010300z", 0},  // from the future: clamped to 0
      {"@250000z", 48},                    // older than two days: clamped to 48
      {"@013000h", 0.5},                   // HHMMSSh is today's day (hour 01, minute 30)
      {"@010100/", 1},                     // local stamp, time zone 0
      {"@0101   ", 0},                     // no known stamp kind
      {"@010100Z", 1},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(StampAge(w, c.stamp), c.age) << c.stamp;

  World east = MakeWorld(2027, 1, 1, 5, 0, 3);  // local 05:00 = 02:00 UTC
  EXPECT_FLOAT_EQ(StampAge(east, "@010400/"), 1);
}

TEST(TimeStamps, HourlyCountsSaturateAndRoll) {
  World w = MakeWorld(2026, 12, 22, 10, 0);
  HourlyLine& row = w.stations.hourly[5];
  for (int i = 0; i < 200; ++i) CountHeard(row);
  EXPECT_EQ(static_cast<unsigned char>(row.At(1)), 127);
  CountHeard(w.stations.hourly[7]);
  CountHeard(w.stations.hourly[7]);
  w.stations.hourly[MaxStations + 2].SetAt(23, '!');

  RollHourly(w, 11);
  EXPECT_EQ(w.stations.hourly[0].At(1), static_cast<char>(32 + 11));
  EXPECT_EQ(w.stations.hourly[5].At(1), ' ');
  EXPECT_EQ(static_cast<unsigned char>(w.stations.hourly[5].At(2)), 127);
  EXPECT_EQ(w.stations.hourly[7].At(2), static_cast<char>(34));
  // The oldest slot falls off every row, the query row included.
  EXPECT_EQ(w.stations.hourly[MaxStations + 2].At(23), ' ');
}

}  // namespace
}  // namespace kite::station
