// The readers of the overlay data: reference points (also of a received position), overlay
// lines, CAP grid charts, mile markers and zones, each from a small text.
#include "map/overlay_data.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../persist/temp_tree.h"
#include "../support/station_world.h"
#include "station/station_table.h"

namespace kite::map {
namespace {

// `after` is the whole record expected once the call returns, so a case that must leave the record
// alone repeats `record` there and sets `replaced` to false.
struct PointCase {
  const char* name;
  std::string record, table, after;
  bool replaced;
};
// googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// PointCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

// The key is column 24 and columns 34-35; the table gives the position at characters 23-30 and
// 32-40.
const std::string kTable =
    "A12 first version     3901.00N 07701.00W\r\n"
    "B34 another point     4512.50N 12233.25W\r\n"
    "A12 a later line      3902.00N 07702.00W\r\n";

class ReferencePoints : public ::testing::TestWithParam<PointCase> {};
// ApplyReferencePoint edits its first argument in place and the parameter is const, hence the copy
// in `r`. Result and record are checked separately, because a call could report false and still
// have changed the text.
TEST_P(ReferencePoints, TakeThePositionOfTheirKey) {
  const PointCase& c = GetParam();
  std::string r = c.record;
  EXPECT_EQ(ApplyReferencePoint(r, c.table), c.replaced);
  EXPECT_EQ(r, c.after);
}
// In 4000.A0N/04000.12W column 24 is "A" and columns 34-35 are "12", which makes the key A12. The
// table has two such lines and the second, 3902.00N, wins. NotCoded carries the same key but its
// latitude starts 3900 instead of 4000, so it is kept. A matching line too short to hold a
// position still counts as a replacement: it leaves 8 and 9 blanks around the record's own "/".
INSTANTIATE_TEST_SUITE_P(
    Keys, ReferencePoints,
    ::testing::Values(PointCase{"LastMatchWins", "K1REF     @151200z4000.A0N/04000.12W-", kTable,
                                "K1REF     @151200z3902.00N/07702.00W-", true},
                      PointCase{"SecondKey", "K1REF     @151200z4000.B0N/04000.34W-", kTable,
                                "K1REF     @151200z4512.50N/12233.25W-", true},
                      PointCase{"NoLineWithTheKey", "K1REF     @151200z4000.C0N/04000.99W-", kTable,
                                "K1REF     @151200z4000.C0N/04000.99W-", false},
                      PointCase{"NotCoded", "K1REF     @151200z3900.A0N/04000.12W-", kTable,
                                "K1REF     @151200z3900.A0N/04000.12W-", false},
                      PointCase{"ShortTableLine", "K1REF     @151200z4000.A0N/04000.12W-",
                                "A12 x\r\n", "K1REF     @151200z        /         -", true}),
    [](const auto& i) { return std::string(i.param.name); });

struct LineCase {
  const char* name;
  std::string line;
  OverlayLine kind;
  std::string record;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class OverlayLines : public ::testing::TestWithParam<LineCase> {};
// The record starts as "untouched", so a comment or an ignored line that wrote to the output would
// fail the second check.
TEST_P(OverlayLines, AreRecordsCommentsOrSkipped) {
  const LineCase& c = GetParam();
  std::string record = "untouched";
  EXPECT_EQ(ReadOverlayLine(c.line, "151200z", record), c.kind);
  EXPECT_EQ(record, c.record);
}
// A complete record keeps its own stamp 141000z although 151200z is passed in. The short form with
// "!" is rebuilt: the call is padded to nine columns, a blank marker follows, and "*" with the
// given stamp takes the place of the "!".
INSTANTIATE_TEST_SUITE_P(
    Lines, OverlayLines,
    ::testing::Values(
        LineCase{"Comment", "* sample digipeaters", OverlayLine::kComment, "untouched"},
        LineCase{"CompleteRecord", "K1DIG    >@141000z3900.00N/07700.00W#PHG5130",
                 OverlayLine::kRecord, "K1DIG    >@141000z3900.00N/07700.00W#PHG5130"},
        LineCase{"CallAndPosition", "K1DIG!3900.00N/07700.00W#PHG5130 sample", OverlayLine::kRecord,
                 "K1DIG     *151200z3900.00N/07700.00W#PHG5130 sample"},
        LineCase{"NeitherBangNorZIsSkipped", "K1DIG 3900.00N/07700.00W#", OverlayLine::kIgnored,
                 "untouched"},
        LineCase{"Empty", "", OverlayLine::kIgnored, "untouched"}),
    [](const auto& i) { return std::string(i.param.name); });

// A chart line: name in 1-7, top-left latitude 8-12, longitude 14-18, columns 20-21, rows 23-24.
TEST(CapGrid, ChartsReadFromTheirColumns) {
  // The empty line takes no entry, while "BAD", which ends before the latitude column, still takes
  // one. That makes three charts from four lines.
  auto charts = ParseCapGrid(
      "WASH   40.00 79.00 28 16\r\n"
      "\r\n"
      "NY     44.00 77.00 28 16\r\n"
      "BAD\r\n");
  ASSERT_EQ(charts.size(), 3u);
  EXPECT_EQ(charts[0].Name, "WASH");
  EXPECT_FLOAT_EQ(charts[0].Lat, 40);
  EXPECT_FLOAT_EQ(charts[0].Lon, 79);
  EXPECT_EQ(charts[0].Columns, 28);
  EXPECT_EQ(charts[0].Rows, 16);
  EXPECT_EQ(charts[1].Name, "NY");
  EXPECT_EQ(charts[2].Name, "BAD");
  // A field beyond the end of the line reads as 0, so code that uses a chart has to expect one
  // without columns.
  EXPECT_EQ(charts[2].Columns, 0);
}

TEST(CapGrid, ReadsAtMost37Charts) {
  std::string text;
  // The three lines over the limit are dropped without an error, and the charts read before them
  // are kept.
  for (int i = 0; i < 40; ++i) text += "CHART  40.00 79.00 28 16\r\n";
  EXPECT_EQ(ParseCapGrid(text).size(), 37u);
}

TEST(MileMarkers, RecordsAfterTheHeaderUpToEnd) {
  // The first line is skipped as the header. Quotes around the route and blanks around a number do
  // not matter, and END stops the reading, so the record with mile 99 after it must not be
  // counted.
  auto posts = ParseMileMarkers(
      "route,mile,lat,lon\r\n"
      "\"VA95\",0,36.55,77.55\r\n"
      "VA95, 10.5 ,36.70,77.50\r\n"
      "END,0,0,0\r\n"
      "VA95,99,1,1\r\n");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].Route, "VA95");
  EXPECT_FLOAT_EQ(posts[1].Mile, 10.5f);
  EXPECT_FLOAT_EQ(posts[1].Lat, 36.7f);
  EXPECT_FLOAT_EQ(posts[1].Lon, 77.5f);
}

TEST(Zones, NameAndThreeNumbers) {
  // Unlike the mile markers this text has no header, so its first line is already a zone. The
  // longitude keeps the sign it is written with, here -77.27.
  auto zones = ParseZones("VAZ053,38.83,-77.27,12\r\n\r\nMDZ013, 39.2 ,-76.9\r\n");
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_EQ(zones[0].Name, "VAZ053");
  EXPECT_FLOAT_EQ(zones[0].Lon, -77.27f);
  EXPECT_FLOAT_EQ(zones[0].Radius, 12);
  EXPECT_FLOAT_EQ(zones[1].Lat, 39.2f);
  // The second zone line has no fourth field, and its radius reads as 0 instead of the line being
  // refused.
  EXPECT_FLOAT_EQ(zones[1].Radius, 0);
}

}  // namespace
}  // namespace kite::map

namespace kite::map {
namespace {

// A received position coded as a reference point takes the place of its key in the shipped
// points table.
TEST(ReferencePoint, AReceivedCodedPositionTakesThePointsPlace) {
  testing::TempTree tree;
  station::World w = testing::MakeWorld("N0CALL    @141000z3900.00N/07700.00W-");
  w.DataDir = tree.root();
  // The coded position 4000.A0N/04000.01W asks for key A01.
  testing::ReceiveReplay(w, "K1REF>KITE:!4000.A0N/04000.01W-reference sample");
  int k = station::StationIndex(w, "K1REF");
  // Record 0 is the station's own, so the received call must sit above it; the assertion also
  // keeps a failed lookup from being used as an index below.
  ASSERT_GT(k, 0);
  // Columns 19-36 are the latitude, the symbol table character and the longitude, the part of the
  // record that the lookup rewrites.
  EXPECT_EQ(w.stations.record[k].Cols(19, 18), "3858.68N/07629.52W");
}

}  // namespace
}  // namespace kite::map
