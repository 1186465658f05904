// DF reports: the own report from a DF unit's line, true bearings, the DF entry, and old reports
// cancelled.
#include "receive/df.h"

#include <gtest/gtest.h>

#include "receive/traffic.h"
#include "station/world.h"
#include "ui/df_entry.h"

using namespace kite;

namespace {
// Checks direction finding from the bearing a unit gives to the report in the own station's
// record, and the removal of that report once it is old. The tests build a headless World at a
// fixed time, put the own station in record 0, call one function and read fixed columns back.
// BuildDfReport changes the record text passed to it, not record 0, so its results are read from
// that string. Ages are measured by the time of day in DfReportTime, where 0 means no report.
const platform::LocalTime kStart{2024, 5, 10, 12, 0, 0};
// Record columns count from 1: call in 1-9, report type in 11, time in 12-18, latitude in 19-26,
// symbol table in 27, longitude in 28-36, symbol in 37 and free text from 38.
const std::string kOwn = "KB3ABC-9  @101200z3859.11N/07629.11W>";
}  // namespace

// The heading is added to the bearing and the sum kept within 001 to 360. The three digits after
// the slash are hits, range and quality: range 64 has log2 6, so one hit of quality 7 gives 167.
TEST(BuildDfReport, BearingTurnsWithTheHeadingAndCarriesTheRange) {
  struct Case {
    int bearing;
    float heading;
    float range;
    int quality;
    std::string report;
  };
  const Case cases[] = {
      {350, 20, 64, 7, "010/167"},  // 370 - 360
      {340, 20, 64, 7, "360/167"},  // exactly north stays 360
      {0, 0, 1024, 5, "001/115"},   // 0 is written as 001; log2(1024) = 10 gives 1
      {90, 0, 0.5, 3, "090/113"},   // a range below 1 gives the digit of -1
      {180, 0, 8, 0, "180/130"},
  };
  for (const auto& c : cases) {
    station::World w(platform::HeadlessDevices(kStart));
    w.stations.record[0] = kOwn;
    w.localGps.OwnHeading = c.heading;
    w.map.ViewRange = c.range;
    std::string rec = w.stations.record[0].Text();
    receive::BuildDfReport(w, c.bearing, 1, c.quality, "/DFjr", rec);
    station::StationRecord r(rec);
    EXPECT_EQ(r.At(37), '\\') << c.bearing;
    EXPECT_EQ(r.Cols(45, 13), "/" + c.report + "/DFjr") << c.bearing;
    EXPECT_EQ(w.screen().RowText(1).substr(11, 37), "DF Bearing and Hits-Quality = " + c.report);
    EXPECT_EQ(w.stations.StationCount, 0);
  }
}

// A moving station leaves a numbered point for each report, ABC1 and then ABC2. The point keeps
// the course but has speed 000, and the selected station stays the own one.
TEST(BuildDfReport, MovingDfLeavesFixedPoints) {
  station::World w(platform::HeadlessDevices(kStart));
  w.stations.record[0] = "KB3ABC-9  @101200z3859.11N/07629.11W>090/030";
  w.settings.GpsOnTncPort = -1;
  w.map.ViewRange = 64;
  w.stations.CurrentStation = 0;
  for (int n = 1; n <= 2; ++n) {
    std::string rec = w.stations.record[0].Text();
    receive::BuildDfReport(w, 100, 1, 5, "/DFjr", rec);
    ASSERT_EQ(w.stations.StationCount, n);
    const auto& point = w.stations.record[n];
    EXPECT_EQ(point.Cols(1, 11), std::string("ABC") + char('0' + n) + "      *");
    EXPECT_EQ(point.Cols(38, 7), "090/000");
    EXPECT_EQ(point.Cols(45, 13), "/100/165/DFjr");
    EXPECT_EQ(w.stations.CurrentStation, 0);
  }
  // Standing still leaves no point.
  w.stations.record[0] = "KB3ABC-9  @101200z3859.11N/07629.11W>090/000";
  std::string rec = w.stations.record[0].Text();
  receive::BuildDfReport(w, 100, 1, 5, "/DFjr", rec);
  EXPECT_EQ(w.stations.StationCount, 2);
}

// Each value is squeezed into one digit, at most 9. Power 400 has the root 20 and gives 9;
// direction 360 in steps of 45 gives 8. In DFS mode the first value is a signal strength and is
// written without the root, so 5 stays 5.
TEST(PhgDigits, PowerHeightGainDirection) {
  struct Case {
    const char* mode;
    double p, h, g, d;
    std::string digits;
  };
  const Case cases[] = {
      {"PHG", 50, 160, 6, 0, "7460"},  // sqrt 50 = 7.07; log2 16 + .5 = 4.5; 6; omni
      {"PHG", 10, 20, 3, 90, "3132"},  // direction 90 is 2
      {"PHG", 400, 99999, 20, 360, "9998"}, {"PHG", 0, 0, 0.5, 10, "0000"},
      {"DFS", 5, 20, 3, 0, "5130"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(receive::PhgDigits(c.mode, c.p, c.h, c.g, c.d), c.digits) << c.p << " " << c.h;
}

TEST(TrueBearing, RelativeMagneticAndTrue) {
  struct Case {
    std::string answer;
    float heading, variation;
    std::string bearing;
  };
  const Case cases[] = {
      {"100R", 30, 0, "130"}, {"350R", 20, 0, "010"}, {"5M", 0, -10, "355"},
      {"90M", 0, 10, "100"},  {"370", 0, 0, "010"},   {"360", 0, 0, "360"},
  };
  for (const auto& c : cases) {
    station::World w(platform::HeadlessDevices(kStart));
    w.localGps.OwnHeading = c.heading;
    w.settings.MagVariation = c.variation;
    EXPECT_EQ(receive::TrueBearing(w, c.answer), c.bearing) << c.answer;
  }
}

TEST(TrueBearing, RelativeWithoutHeadingWarnsAndGivesNoBearing) {
  station::World w(platform::HeadlessDevices(kStart));
  double before = w.clock().Elapsed();
  // 000 can stand for "no bearing" because true north is written as 360.
  EXPECT_EQ(receive::TrueBearing(w, "45R"), "000");
  EXPECT_NE(w.screen()
                .RowText(w.display.PromptRow - 2)
                .find("Vehicle HEADING is ZERO!  Use INPUT-MY-HEADING to set!"),
            std::string::npos);
  EXPECT_GE(w.clock().Elapsed() - before, 2.0);
}

TEST(EnterDfReport, OmniAnswerWritesTheSignalReport) {
  station::World w(platform::HeadlessDevices(kStart));
  w.stations.record[0] = "KB3ABC-9  @101200z3859.11N/07629.11W>Comment here";
  // Every question taken with its default: omni, strength 0, 20 ft, 3 dB, omni.
  ui::EnterDfReport(w);
  EXPECT_EQ(w.stations.record[0].Cols(38, 16), "DFS0130/       /");
  // The report fills columns 38-53. "here" moves from column 46 to 54, and the word before it is
  // overwritten.
  EXPECT_EQ(w.stations.record[0].Cols(54, 5), "here ");  // the comment moved 8 places on
}

TEST(CancelOldDfReport, TwoHoursLaterAtTheHourChange) {
  station::World w(platform::HeadlessDevices(kStart));
  w.stations.record[0] = "KB3ABC-9  @101200z3859.11N/07629.11W\\PHG7460/270/949/DFreport";
  // The limit is 7200 seconds, so 7000 keeps the report and 7300 cancels it.
  w.decode.DfReportTime = w.Now() - 7000;
  receive::HourChange(w);
  EXPECT_EQ(w.stations.record[0].Cols(45, 4), "/270");
  w.decode.DfReportTime = w.Now() - 7300;
  receive::HourChange(w);
  EXPECT_EQ(w.stations.record[0].From(38).substr(0, 35), "Beam heading canceled after 2 hours");
  EXPECT_EQ(w.decode.DfReportTime, 0);
}

// A report time later than the clock usually means that midnight has passed: 02:00:05 is 7205, and
// 7205 - 84600 + 86400 = 9005 seconds, over the limit. At 12:00:05 a report stamped 43300 is only
// 95 seconds ahead; wrapped it would look 86305 seconds old, yet it must stay.
TEST(CancelOldDfReport, MeasuredAcrossMidnight) {
  struct Case {
    const char* what;
    platform::LocalTime now;
    float report;  // time of day of the report
    bool cancelled;
  };
  const Case cases[] = {
      {"half an hour after a report at 23:30", {2024, 5, 11, 0, 0, 5}, 84600, false},
      {"an hour and a half after it", {2024, 5, 11, 1, 0, 5}, 84600, false},
      {"two and a half hours after it", {2024, 5, 11, 2, 0, 5}, 84600, true},
      {"a clock set back a little leaves it", {2024, 5, 10, 12, 0, 5}, 43300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    station::World w(platform::HeadlessDevices(c.now));
    w.stations.record[0] = "KB3ABC-9  @101200z3859.11N/07629.11W\\PHG7460/270/949/DFreport";
    w.decode.DfReportTime = c.report;
    receive::CancelOldDfReport(w);
    EXPECT_EQ(w.decode.DfReportTime == 0, c.cancelled);
    EXPECT_EQ(w.stations.record[0].Cols(38, 4) == "Beam", c.cancelled);
  }
}
