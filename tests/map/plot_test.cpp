// Station plotting: colours, the date line, ambiguity circles, fading, course lines, dead
// reckoning, storms, DF bearings, range circles, labels at the screen edges, the selection,
// stepping, hooking and the waypoint link; and the Ignore filter of the station update.
#include "map/plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>

#include "map/map_world.h"
#include "map/projection.h"
#include "receive/receive_line.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "support/station_world.h"

namespace kite::map {
namespace {

using station::RTrim;

// A station record from its fields: call, type, stamp, latitude (8), table, longitude (9), code
// and the extension and comment.
std::string Rec(const std::string& call, char type, const std::string& stamp,
                const std::string& lat, char table, const std::string& lon, char code,
                const std::string& ext = "", char marker = ' ') {
  // Padding with nine blanks and cutting to nine puts the marker in column 10, the type in 11, the
  // stamp in 12-18, the latitude in 19-26, the table in 27, the longitude in 28-36 and the code in
  // 37. Only the call is padded: a latitude or longitude of another length would shift the fields
  // behind it.
  return station::Left(call + std::string(9, ' '), 9) + marker + type + stamp + lat + table + lon +
         code + ext;
}

// Each test gets a fresh World with the view centred on 39 N 77 W at range 64, so a station at the
// centre lies at pixel (320, 175). The clock stands at 151200z, which makes a record with that
// stamp zero minutes old.
struct PlotTest : ::testing::Test {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  void SetUp() override { testing::SetUpMap(w); }
  int Px(int x, int y) { return w.screen().PixelAt(x, y); }
  // `ring` is a copy, so the radius that DrwUnit hands back is lost here; tests that need it call
  // DrwUnit themselves. The station count only grows, so drawing a low index again does not cut
  // off higher ones.
  bool Draw(const std::string& record, int index = 1, float ring = 0) {
    w.stations.record[index] = record;
    w.stations.StationCount = std::max(w.stations.StationCount, index);
    return DrwUnit(w, ring, index, w.map.SymbolSelection, 0, 0);
  }
  // The bounding box of every pixel of a colour.
  struct Box {
    // The box starts inside out, so the first pixel found sets all four sides. Check empty()
    // before using the sides: x2 - x1 of an untouched box overflows an int.
    int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
    bool empty() const { return x1 > x2; }
  };
  // Scans the full 640x350 screen, so a label or symbol in the same colour widens the box. Tests
  // that measure a figure therefore set FeatureCalls to 0 or clear the screen first.
  Box PixelsOf(int colour) {
    Box b;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (Px(x, y) == colour) {
          b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x);
          b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
        }
    return b;
  }
  std::string Row(int r) { return RTrim(w.screen().RowText(r)); }
};

// ---- colours ----

struct ColourCase {
  const char* name;
  char marker, type;
  const char* comment;
  int colour;
};
// A case prints as its name, in a failure and in the test listing.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
// StationColor works from the record alone, so these cases need no World and draw nothing.
class StationColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(StationColours, FollowMarkerTypeAndCommentMarks) {
  const auto& c = GetParam();
  station::StationRecord r(
      Rec("K1AAA", c.type, "151200z", "3900.00N", '/', "07700.00W", '-', c.comment, c.marker));
  EXPECT_EQ(StationColor(r), c.colour);
}

// The type decides unless something stronger is present. Marker "A" turns an "@" record from 15 to
// 12, and a mark such as /M4/ turns an object from 7 to 6. The mark is placed after thirteen
// characters of extension and comment, in columns 51-54 of the record.
INSTANTIATE_TEST_SUITE_P(
    Plot, StationColours,
    ::testing::Values(ColourCase{"AlarmMarker", 'A', '@', "", 12},
                      ColourCase{"TimedPosition", ' ', '@', "", 15},
                      ColourCase{"MessagingPosition", ' ', '=', "", 15},
                      ColourCase{"Object", ' ', '*', "", 7}, ColourCase{"Item", ' ', '+', "", 14},
                      ColourCase{"Status", ' ', '>', "", 13}, ColourCase{"Plain", ' ', '!', "", 13},
                      ColourCase{"Weather", ' ', '_', "", 1}, ColourCase{"Killed", ' ', '-', "", 8},
                      ColourCase{"OtherType", ' ', ';', "", 12},
                      ColourCase{"MarkM6", ' ', '@', "000/000 xxxxx/M6/", 4},
                      ColourCase{"MarkM5", ' ', '@', "000/000 xxxxx/M5/", 14},
                      ColourCase{"MarkM4", ' ', '*', "000/000 xxxxx/M4/", 6},
                      ColourCase{"MarkM7", ' ', '@', "000/000 xxxxx/M7/", 12}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- where and how a station is drawn ----

TEST(DateLine, AStationAcrossIsMovedAroundTheGlobeAndDrawnNearTheCentre) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  // West longitudes are positive here, so 179 E is -179, and one turn of the globe makes it 181.
  // That is two degrees west of the centre at 179, hence an x a little left of 320.
  testing::SetUpMap(w, 39, 179, 256);
  w.stations.record[1] = Rec("K1AAA", '@', "151200z", "3900.00N", '/', "17900.00E", '>', "090/010");
  w.stations.StationCount = 1;
  float ring = 0;
  ASSERT_TRUE(DrwUnit(w, ring, 1, "", 0, 0));
  int x = static_cast<int>(Xval(w, 181)), y = static_cast<int>(Yval(w, 39));
  EXPECT_GT(x, 200);
  EXPECT_LT(x, 320);
  EXPECT_EQ(w.screen().PixelAt(x, y), 15) << "the course line starts at the station";
}

// The result of DrwUnit tells whether the station counted as drawn. The second and third records
// share one position far north of the view, and just the area object (table "\", code "l") gives
// true there.
TEST_F(PlotTest, OnlyStationsInViewAreDrawnAndAreaObjectsAlways) {
  EXPECT_TRUE(Draw(Rec("K1AAA", '@', "151200z", "3930.00N", '/', "07630.00W", '-')));
  EXPECT_FALSE(Draw(Rec("K1BBB", '@', "151200z", "4500.00N", '/', "07700.00W", '-')));
  EXPECT_TRUE(Draw(Rec("AREA", '*', "151200z", "4500.00N", '\\', "07700.00W", 'l', "020/430")));
}

// The radius is in units of 1/51 degree: blank minutes give 60, blank tenths 10, blank hundredths
// 1 and a blank last digit 0.1.
struct AmbiguityCase {
  const char* name;
  const char *lat, *lon;
  float range;
  float radius;  // in the units of the circle formula; 0 for none
};
// A case prints as its name, in a failure and in the test listing.
void PrintTo(const AmbiguityCase& c, std::ostream* os) { *os << c.name; }
class Ambiguity : public ::testing::TestWithParam<AmbiguityCase> {};

// The circle is measured from the extent of colour 15. FeatureCalls is 0 so that no label adds to
// that extent.
TEST_P(Ambiguity, BlankedDigitsDrawACircleAroundAMovedPoint) {
  const auto& c = GetParam();
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39, 77, c.range);
  w.maps.FeatureCalls = 0;
  w.map.DotsOnly = true;  // a dot of radius 2 for the symbol: the circle is what is measured
  w.stations.record[1] = Rec("K1AAA", '@', "151200z", c.lat, '/', c.lon, '-');
  w.stations.StationCount = 1;
  float ring = 0;
  ASSERT_TRUE(DrwUnit(w, ring, 1, "", 0, 0));
  // Starting values outside the screen let the first lit pixel set the box; x2 stays -1 if nothing
  // was drawn, which the assertion on x2 below catches.
  int x1 = 640, x2 = -1, y1 = 350, y2 = -1;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (w.screen().PixelAt(x, y) == 15)
        x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  // A dot of radius 2 is about four pixels across, so an extent above five would mean that a
  // circle was drawn as well.
  if (c.radius == 0) {
    EXPECT_LE(x2 - x1, 5) << "the dot alone, no circle";
    return;
  }
  float pixels = c.radius * w.map.PixelsPerDegree / 51;
  ASSERT_GE(x2, 0);
  EXPECT_NEAR((x2 - x1) / 2.0, pixels, 1.0);
  // The centre may lie up to half a radius from the reported point on each axis, with one pixel
  // for rounding. A radius of 10 units allows a shift of 5 units and a pixel, while the size is
  // held to one pixel.
  float spread = pixels / 2 + 1;
  EXPECT_NEAR((x1 + x2) / 2.0, 320, spread);
  EXPECT_NEAR((y1 + y2) / 2.0, 175, spread);
}

// The same blank hundredths draw a circle at range 2 and none at range 8. Zero hundredths count
// like blanks when latitude and longitude both have them; 07700.50W is enough to cancel the
// circle.
INSTANTIATE_TEST_SUITE_P(
    Plot, Ambiguity,
    ::testing::Values(AmbiguityCase{"HundredthsBlankAtRange2", "3900.  N", "07700.  W", 2, 1},
                      AmbiguityCase{"HundredthsBlankAtRange8", "3900.  N", "07700.  W", 8, 0},
                      AmbiguityCase{"BothHundredthsZeroAtRange2", "3900.00N", "07700.00W", 2, 1},
                      AmbiguityCase{"OnlyLatitudeHundredthsZero", "3900.00N", "07700.50W", 2, 0},
                      AmbiguityCase{"LastDigitBlankAtRange1", "3900.0 N", "07700.0 W", 1, 0.1f},
                      AmbiguityCase{"TenthsBlankAtRange32", "390 .  N", "0770 .  W", 32, 10},
                      AmbiguityCase{"MinutesBlankAtRange256", "39  .  N", "077  .  W", 256, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// The two stamps bracket the limit: 151039z is 81 minutes before 151200z and fades, 151041z is 79
// minutes old and does not.
TEST_F(PlotTest, AStationHeard81MinutesAgoFadesAndLosesLabelAndCourseLine) {
  w.map.ViewRange = 2;
  // Range 2 is needed because blank hundredths draw a circle there, and that circle is where the
  // colour is looked for.
  testing::SetUpMap(w, 39, 77, 2);
  // An ambiguous position shows the colour in its circle.
  Draw(Rec("K1OLD", '!', "151039z", "3900.  N", '/', "07700.  W", '>', "090/010", 'I'));
  EXPECT_FALSE(PixelsOf(8).empty()) << "drawn in colour 8";
  EXPECT_TRUE(PixelsOf(15).empty()) << "no course line";
  EXPECT_EQ(w.screen().TextDump().find("K1OLD"), std::string::npos) << "no label";
  // Drawing is not read-only: it blanks column 10 of the stored record, so the "I" is gone for
  // later code as well.
  EXPECT_EQ(w.stations.record[1].At(10), ' ') << "a faded IGate loses its marker";

  // The pixels of the faded station would otherwise stay on the screen beside those of the fresh
  // one.
  w.screen().Clear();
  Draw(Rec("K1NEW", '!', "151041z", "3900.  N", '/', "07700.  W", '>', "090/010"));
  EXPECT_FALSE(PixelsOf(13).empty());
  EXPECT_FALSE(PixelsOf(15).empty()) << "course line";
  EXPECT_NE(w.screen().TextDump().find("K1NEW"), std::string::npos);
}

TEST_F(PlotTest, ACourseWithoutSpeedStillDrawsAShortLineExceptForWeatherStations) {
  Draw(Rec("K1AAA", '@', "151200z", "3900.00N", '/', "07700.00W", '>', "090/000"));
  // 9 x ln 2 pixels east, widened by the cosine of the centre latitude.
  int end = 320 + static_cast<int>(9 * std::log(2.0) / std::cos(39 / 57.296));
  EXPECT_EQ(Px(320, 175), 15);
  EXPECT_EQ(Px(end, 175), 15);
  EXPECT_EQ(Px(end + 2, 175), 0);
  w.screen().Clear();
  w.map.DotsOnly = true;  // the figure would cover the short line
  Draw(Rec("K1WX", '@', "151200z", "3900.00N", '/', "07700.00W", '_', "090/000g000t050"));
  // Pixel 325 lies outside the dot of radius 2, so light there could only come from a course line.
  EXPECT_EQ(Px(325, 175), 0) << "no line for a weather station at rest";
  EXPECT_EQ(Px(end, 175), 0) << "no line for a weather station at rest";
  EXPECT_NE(w.screen().TextDump().find("K1WX"), std::string::npos)
      << "labelled with its call while no weather labels are known";
}

// The station is drawn twice: a small circle stays at the reported point, and the symbol with its
// course line moves to the reckoned one.
TEST_F(PlotTest, DeadReckoningMovesAMovingStationAlongItsCourse) {
  w.settings.DeadReckoning = -1;
  w.maps.FeatureCalls = 0;
  // 10 knots east, heard an hour ago: 10 nautical miles on.
  Draw(Rec("K1CAR", '!', "151100z", "3900.00N", '/', "07700.00W", '>', "090/010"));
  // Ten nautical miles are 10/60 degree of latitude; dividing by cos 39 gives 0.214 degree of
  // longitude. East lowers a west longitude, so the target is 76.786.
  float dx = Xval(w, 77 - 10 / (std::cos(39 / 57.296f) * 60));
  EXPECT_EQ(Px(317, 175), 15) << "the reported point's circle";
  EXPECT_EQ(Px(335, 175), 7) << "the line to the reckoned point";
  EXPECT_EQ(Px(static_cast<int>(dx), 175), 15) << "the course line starts at the reckoned point";
  // LastPlotX holds the reckoned position and not the reported one, so whatever reads it
  // afterwards works from where the symbol stands.
  EXPECT_NEAR(w.map.LastPlotX, dx, 0.01);
}

TEST_F(PlotTest, AHighlightedDrawingErasesTheLastCourseLine) {
  Draw(Rec("K1CAR", '!', "151200z", "3900.00N", '/', "07700.00W", '>', "090/010"));
  EXPECT_EQ(Px(330, 175), 15);
  // A nonzero `ring` on entry asks for the highlighted drawing; plain drawings in these tests pass
  // 0.
  float ring = 1;
  // The new position goes into index 2 while the old line was drawn for index 1. What gets erased
  // is therefore the line drawn last, whichever entry it belonged to.
  w.stations.record[2] = Rec("K1CAR", '!', "151200z", "3910.00N", '/', "07700.00W", '>', "090/010");
  w.stations.StationCount = 2;
  DrwUnit(w, ring, 2, "", 0, 0);
  EXPECT_EQ(Px(330, 175), 0) << "the previous course line is gone";
  EXPECT_NE(w.screen().TextDump().find("K1CAR"), std::string::npos);
  int y = static_cast<int>(Yval(w, 39 + 10 / 60.0f));
  EXPECT_EQ(Px(330, y), 15);
}

// The circles are moved 10 miles to the right of the track and drawn 10 miles smaller, 40 for 50
// and 90 for 100. On the right side the inner edge still lies 10 + 40 = 50 miles from the storm,
// on the left only 30.
TEST_F(PlotTest, AStormDrawsItsWindRadiiCentredRightOfItsTrack) {
  // Tropical storm heading east at 10: 50 and 100 mile radii.
  Draw(Rec("STORM", '*', "151200z", "3900.00N", '/', "07700.00W", '@', "090/010/TS>050&100"));
  float mile = w.map.PixelsPerDegree / 51;
  // Screen rows grow downwards, so south is a larger y.
  float cy = 175 + 10 * mile;  // right of an eastward track is south
  PlotTest::Box red = PixelsOf(12), yellow = PixelsOf(14);
  ASSERT_FALSE(red.empty());
  EXPECT_NEAR((red.x1 + red.x2) / 2.0, 320, 1);
  EXPECT_NEAR((red.x2 - red.x1) / 2.0, 40 * mile, 1);
  EXPECT_NEAR((red.y1 + red.y2) / 2.0, cy, 1);
  EXPECT_NEAR(yellow.x2, 320 + 90 * mile, 1);
  EXPECT_NE(w.screen().TextDump().find("STORM"), std::string::npos);
}

TEST_F(PlotTest, ADfBearingLineIsAsLongAsItsRangeDigitAndDottedByItsQuality) {
  w.maps.FeatureCalls = 0;
  // Bearing 090, 9 hits, range digit 5 (32 miles), quality 8: solid.
  Draw(Rec("K1DF", '@', "151200z", "3900.00N", '/', "07700.00W", '\\', "000/000/090/958"));
  // Range digit 5 stands for 2 to the power 5, or 32 nautical miles, which is 0.686 degree of
  // longitude at 39 N.
  float end = Xval(w, 77 - 32 / (std::cos(39 / 57.296f) * 60));
  EXPECT_EQ(Px(400, 175), 14);
  EXPECT_EQ(Px(static_cast<int>(end) - 1, 175), 14);
  EXPECT_EQ(Px(static_cast<int>(end) + 3, 175), 0);
  // The solid line lies on the same row, and without clearing it would light the whole stretch
  // counted below.
  w.screen().Clear();
  // Quality 1: the pattern 0x0003, two pixels in sixteen.
  Draw(Rec("K1DF", '@', "151200z", "3900.00N", '/', "07700.00W", '\\', "000/000/090/951"));
  int lit = 0;
  // The 80 pixels from 320 to 399 hold five full periods of 16, so two lit pixels in each give 10
  // wherever the pattern starts.
  for (int x = 320; x < 400; ++x) lit += Px(x, 175) == 14;
  EXPECT_EQ(lit, 10);
}

TEST_F(PlotTest, RangeCirclesFollowTheFieldOrItsDefault) {
  w.maps.FeatureCalls = 0;
  // PlotMode -1 switches on the range circles of fixed stations; the value 99 used further down is
  // the mode for mobiles.
  w.map.PlotMode = -1;
  float mile = w.map.PixelsPerDegree / 51;
  float ring = 0;
  w.stations.record[1] = Rec("K1RNG", '@', "151200z", "3900.00N", '/', "07700.00W", '-', "Rng0025");
  w.stations.StationCount = 1;
  DrwUnit(w, ring, 1, "", 0, 0);
  EXPECT_FLOAT_EQ(ring, 25) << "the radius reaches the caller";
  PlotTest::Box b = PixelsOf(15);
  EXPECT_NEAR((b.x2 - b.x1) / 2.0, 25 * mile, 1);
  w.screen().Clear();
  // The first call left 25 in `ring`. It is set back to 0 because a nonzero value on entry would
  // ask for a highlighted drawing.
  ring = 0;
  w.stations.record[1] = Rec("K1PHG", '@', "151200z", "3900.00N", '/', "07700.00W", '-', "comment");
  DrwUnit(w, ring, 1, "", 0, 0);
  EXPECT_NEAR(ring, 7.95, 0.01) << "a fixed station without a field: PHG5130";
}

// The PHG digits code power, height, gain and direction. In PHG5130 they are 25 W (5 squared), 20
// ft (10 x 2) and 3 dB, and the root of 2 x 20 x sqrt(2.5 x 0.998) is 7.95. A last digit of 6
// points to 6 x 45 = 270 degrees. Rng carries its radius directly, WAR carries two radii, and text
// that is none of these falls back to 10.
TEST(PhgRadius, WorkedValues) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  EXPECT_NEAR(PhgRadius(w, "PHG5130").radius, 7.95, 0.01);
  EXPECT_NEAR(PhgRadius(w, "PHG3020").radius, 4.11, 0.01);
  EXPECT_FLOAT_EQ(PhgRadius(w, "PHG5136").directivity, 270);
  EXPECT_FLOAT_EQ(PhgRadius(w, "Rng0025").radius, 25);
  RangeCircle war = PhgRadius(w, "WAR1030");
  EXPECT_FLOAT_EQ(war.radius, 10);
  EXPECT_FLOAT_EQ(war.second, 30);
  EXPECT_FLOAT_EQ(PhgRadius(w, "xyz").radius, 10);
  // Mode 99 halves the radius of the same field, and the call also writes a notice on the screen,
  // so PhgRadius is not free of side effects.
  w.map.PlotMode = 99;
  EXPECT_NEAR(PhgRadius(w, "PHG5130").radius, 7.95 / 2, 0.01);
  EXPECT_NE(w.screen().TextDump().find("PHG Circles shown for MOBILES"), std::string::npos);
}

struct LabelCase {
  const char* name;
  float x, y;
  int row, col;       // where the label starts; row 0 for none
  const char* shown;  // what is printed
};
// A case prints as its name, in a failure and in the test listing.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
class Labels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(Labels, ArePlacedBesideTheSymbolAndCutAtTheEdges) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w);
  const auto& c = GetParam();
  indocalls(w, c.x, c.y, "/>", ' ', "K1ABCDEFG", 13);
  std::string dump = w.screen().TextDump();
  if (c.row == 0) {
    // Searching for the first three letters also catches a label that was cut short instead of
    // left out.
    EXPECT_EQ(dump.find("K1A"), std::string::npos);
    return;
  }
  // Screen columns count from 1 and string positions from 0, hence col - 1.
  EXPECT_EQ(RTrim(w.screen().RowText(c.row).substr(c.col - 1)), c.shown);
  EXPECT_EQ(w.screen().ColourAt(c.row, c.col), 13);
}

// The label starts two cells of 8 pixels to the right of the symbol: 320 + 16 = 336 is the left
// edge of column 43. From x = 600 it starts in column 78, which leaves three cells and prints
// "K1A"; 616 reaches column 80 with one letter, and one pixel further there is no label.
INSTANTIATE_TEST_SUITE_P(Plot, Labels,
                         ::testing::Values(LabelCase{"Centre", 320, 175, 22, 43, "K1ABCDEFG"},
                                           LabelCase{"NearTheRightEdgeIsCut", 600, 100, 12, 78,
                                                     "K1A"},
                                           LabelCase{"AtTheLastPlace", 616, 100, 12, 80, "K"},
                                           LabelCase{"PastTheRightEdge", 617, 100, 0, 0, ""},
                                           LabelCase{"LeftEdge", -16, 100, 12, 1, "K1ABCDEFG"},
                                           LabelCase{"AboveTheTopRow", 320, 6, 0, 0, ""},
                                           LabelCase{"InTheBottomRows", 320, 320, 0, 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// K1CAR and K1MRK have the same symbol, and only the marker "T" in column 10 brings K1MRK past the
// selection. The labels serve as evidence of what was drawn, so FeatureCalls is switched on with
// -1.
TEST_F(PlotTest, TheSelectionShowsItsGroupAndEveryMarkedStation) {
  w.map.SymbolSelection = "DoW";
  w.maps.FeatureCalls = -1;
  Draw(Rec("K1WX", '@', "151200z", "3910.00N", '/', "07700.00W", '_', "090/005g010t050"), 1);
  Draw(Rec("K1CAR", '@', "151200z", "3850.00N", '/', "07700.00W", '>', "090/010"), 2);
  Draw(Rec("K1MRK", '@', "151200z", "3840.00N", '/', "07700.00W", '>', "090/010", 'T'), 3);
  std::string dump = w.screen().TextDump();
  EXPECT_NE(dump.find("K1WX"), std::string::npos);
  EXPECT_EQ(dump.find("K1CAR"), std::string::npos);
  EXPECT_NE(dump.find("K1MRK"), std::string::npos);
}

// Index 0 is the own station and takes part in the cycle. Forward from 0 the step passes 1 (50 N)
// and stops at 2; the next passes 3 (51 N) and wraps to 0. Backwards from 0 it wraps to 3, passes
// it and stops at 2.
TEST_F(PlotTest, StepStationSkipsStationsOffTheMapAndWraps) {
  auto& t = w.stations;
  t.record[0] = Rec("N0CALL", '@', "151200z", "3900.00N", '/', "07700.00W", '-');
  t.record[1] = Rec("K1FAR", '@', "151200z", "5000.00N", '/', "07700.00W", '-');
  t.record[2] = Rec("K1NEAR", '@', "151200z", "3910.00N", '/', "07650.00W", '-');
  t.record[3] = Rec("K1FAR2", '@', "151200z", "5100.00N", '/', "07700.00W", '-');
  t.StationCount = 3;
  w.map.CycleIndex = 0;
  EXPECT_TRUE(StepStation(w, 1));
  EXPECT_EQ(w.map.CycleIndex, 2);
  // A successful step also moves the cursor onto the station found.
  EXPECT_NEAR(w.map.CursorLat, 39 + 10 / 60.0, 1e-4);
  EXPECT_TRUE(StepStation(w, 1));
  EXPECT_EQ(w.map.CycleIndex, 0) << "past the last station it wraps to the own";
  EXPECT_TRUE(StepStation(w, -1));
  EXPECT_EQ(w.map.CycleIndex, 2);
  w.map.CenterLat = 20;  // nothing on the map now
  // Changing the centre alone is not enough: ScaleSetup has to run before the new view counts.
  // With no station in view the search must end after one round, give false and leave a note on
  // the prompt row.
  ScaleSetup(w);
  EXPECT_FALSE(StepStation(w, 1));
  EXPECT_EQ(Row(w.display.PromptRow).substr(0, 30), " NOTE:  STATION IS OFF SCREEN.");
}

TEST_F(PlotTest, HookNearestTakesTheClosestStationAndASecondHookReleasesIt) {
  auto& t = w.stations;
  t.record[0] = Rec("N0CALL", '@', "151200z", "3900.00N", '/', "07700.00W", '-');
  t.record[1] = Rec("K1AAA", '@', "151200z", "3910.00N", '/', "07700.00W", '-');
  t.record[2] = Rec("K1BBB", '@', "151200z", "3910.00N", '/', "07700.00W", '-');
  t.StationCount = 2;
  // The cursor is 0.15 degree from the own station and about 0.017 from the other two, which share
  // one position and so tie.
  w.map.CursorLat = 39.15f;
  EXPECT_EQ(HookNearest(w), 2) << "on a tie the higher index stays";
  EXPECT_EQ(t.HookedStation, 2);
  // Releasing the hook must also clear the alarm on the same station, and -1 means none for both
  // fields.
  t.AlarmStation = 2;
  EXPECT_EQ(HookNearest(w), -1);
  EXPECT_EQ(t.HookedStation, -1);
  EXPECT_EQ(t.AlarmStation, -1);
}

TEST_F(PlotTest, WaypointLinkJoinsSenderAndWaypoint) {
  auto& t = w.stations;
  t.record[1] = Rec("K1AAA", '@', "151200z", "3900.00N", '/', "07700.00W", '-');
  t.record[2] = Rec("K1AAA-WP", '@', "151200z", "3900.00N", '/', "07630.00W", '/');
  t.StationCount = 2;
  DrawLink(w);
  EXPECT_TRUE(PixelsOf(15).empty()) << "drawn only when both ends are set";
  // Setting both indices is what enables the link; with the same two records in the table, the
  // first call drew nothing.
  t.WaypointFrom = 1;
  t.WaypointTo = 2;
  DrawLink(w);
  EXPECT_EQ(Px(340, 175), 15);
  w.screen().Clear();
  // A waypoint at latitude zero counts as having no position yet. Instead of a line to the
  // equator, DrawLink draws a circle of 15 pixels radius around the sender.
  t.record[2] = Rec("K1AAA-WP", '@', "151200z", "0000.00N", '/', "07630.00W", '/');
  DrawLink(w);
  PlotTest::Box b = PixelsOf(15);
  EXPECT_NEAR((b.x2 - b.x1) / 2.0, 15, 1) << "a circle around the sender";
}

TEST_F(PlotTest, PlotAllStationsDrawsEveryEntryWithTheSelection) {
  auto& t = w.stations;
  // The latitudes run from 3900.00N to 3950.00N, ten minutes apart, which keeps the six labels on
  // different rows. StationCount is the index of the last station, so a count of 5 means six
  // records including the own one.
  for (int i = 0; i <= 5; ++i)
    t.record[i] = Rec("K1S" + std::to_string(i), '@', "151200z", "39" + std::to_string(i) + "0.00N",
                      '/', "07700.00W", '>', "090/010");
  t.StationCount = 5;
  PlotAllStations(w);
  std::string dump = w.screen().TextDump();
  for (int i = 0; i <= 5; ++i) EXPECT_NE(dump.find("K1S" + std::to_string(i)), std::string::npos);
}

TEST_F(PlotTest, InThePerspectiveViewAStationStandsOnAnAltitudeStalk) {
  w.map.PerspectiveView = true;
  w.maps.FeatureCalls = 0;
  w.map.DotsOnly = true;  // a dot of radius 2 stands at the top
  // 5000 ft at detail range 64: 5000 / 640000 x 292 x 8 pixels above the stalk's base line.
  Draw(Rec("K1AIR", '@', "151200z", "3900.00N", '/', "07700.00W", '\'', "000/000/A=005000"));
  // The view tilts the ground: row 175 is moved to 61250 / 525 + 175 = 291.7. The top of the stalk
  // is at 292 - 18.25 = 273.75, so the stalk is sampled at row 282, and row 269 above the dot must
  // be dark.
  float ground = 61250.0f / (700 - 175) + 175;
  float top = 292 - 5000.0f / 640000 * 292 * 8;
  EXPECT_EQ(Px(323, static_cast<int>(ground)), 15) << "the ground point's circle";
  EXPECT_EQ(Px(320, static_cast<int>((ground + top) / 2)), 7) << "the stalk";
  EXPECT_EQ(Px(320, static_cast<int>(top) - 4), 0);
}

// Close to the pole the cosine of the latitude is almost zero, and the east-west formulas divide
// by it. By the formula of the dead-reckoning test, 25 nautical miles east at 89 59.50 N come to
// well over two thousand degrees of longitude. The records take that risk through dead reckoning,
// a DF bearing and an ambiguous storm. Only completion and the result are checked, not pixels.
TEST(PoleView, StationsNearAPoleAreDrawnWithoutFault) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 90, 0, 64);
  w.settings.DeadReckoning = -1;
  const char* recs[] = {
      "K1AAA     @151100z8959.50N/00000.00W>090/025",
      "K1BBB     @151200z8959.50N/09000.00W\\000/000/090/958",
      "K1CCC     *151200z8959.  N/18000.  W@090/010/TS>050&100",
  };
  for (const char* rec : recs) {
    SCOPED_TRACE(rec);
    w.stations.record[1] = rec;
    w.stations.StationCount = 1;
    float ring = 0;
    EXPECT_TRUE(DrwUnit(w, ring, 1, "", 0, 0));
  }
}

// ---- the station update ----

TEST(StationUpdate, TheIgnoreFilterDropsStationsOffTheMapAndDrawsTheOthers) {
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  testing::PrepareStation(w);
  // This sets the view around 39 N 77 W, which decides below what the filter takes as off the map.
  testing::SetUpMap(w);
  w.stations.IgnoreFilter = true;
  receive::ReceiveLine(w, "K1FAR>KITE:!5000.00N/07700.00W-far away");
  EXPECT_EQ(w.screen().RowText(w.display.PromptRow).substr(0, 4), "Ignr");
  // The filter does not drop the call itself: the station still gets a table entry, just without a
  // position. Code that walks the table must therefore test HasPosition before plotting.
  int far = station::StationIndex(w, "K1FAR");
  ASSERT_GE(far, 0);
  EXPECT_FALSE(station::HasPosition(w.stations.record[far])) << "its position is not kept";
  receive::ReceiveLine(w, "K1NEAR>KITE:!3910.00N/07650.00W>090/010near");
  int near = station::StationIndex(w, "K1NEAR");
  ASSERT_GE(near, 0);
  EXPECT_TRUE(station::HasPosition(w.stations.record[near]));
  // 07650.00W is 76 + 50/60 degrees and 3910.00N is 39 + 10/60. The line is drawn while it is
  // received, with no PlotAllStations call in between.
  int x = static_cast<int>(Xval(w, 76 + 50 / 60.0f)),
      y = static_cast<int>(Yval(w, 39 + 10 / 60.0f));
  EXPECT_EQ(w.screen().PixelAt(x, y), 15) << "drawn live where the projection puts it";
}

}  // namespace
}  // namespace kite::map
