// The map view: projection limits, the perspective plane, the cursor and its readout, keypad
// steps, the mouse and its zoom bar, zoom limits, pan, preset and fitted views, the range rings
// with the bearing readout, and the header and legend fields.
#include "map/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "map/map_world.h"
#include "map/projection.h"
#include "station/basic.h"
#include "support/recording_keys.h"
#include "ui/save_view.h"

namespace kite::map {
namespace {

using station::RTrim;

// The tests start from the default view of SetUpMap: centre and cursor at 39 N, 77 W, range 64,
// with the centre drawn at (320, 175). West longitudes are positive.
struct ViewTest : ::testing::Test {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  void SetUp() override { testing::SetUpMap(w); }
  // Columns count from 1 as on the station's screen, while the string counts from 0, hence col -
  // 1.
  std::string Text(int row, int col, int n) { return w.screen().RowText(row).substr(col - 1, n); }
  int Px(int x, int y) { return w.screen().PixelAt(x, y); }
};

// ---- projection ----

struct ParkCase {
  const char* name;
  float lon, lat;  // one of them moved from the centre (39 N, 77 W), range 1
  float x, y;      // expected screen point; 20000 / -20000 when parked
};
// A case prints as its name, in a failure and in the test listing.
void PrintTo(const ParkCase& c, std::ostream* os) { *os << c.name; }

class Parking : public ::testing::TestWithParam<ParkCase> {};

TEST_P(Parking, PointsBeyondTwiceTheRangeAreParkedOffScreen) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39, 77, 1);
  const auto& c = GetParam();
  EXPECT_FLOAT_EQ(Xval(w, c.lon), c.x);
  EXPECT_FLOAT_EQ(Yval(w, c.lat), c.y);
}

// At range 1 a degree is 10000 pixels high, and its width is that times 1.3714 and the cosine of
// the centre latitude. Two degrees east give about 21636, so a projected x can be larger than the
// parking value of 20000.
const float kEast2 = 2 * 10000 * 1.3714f * std::cos(39 / 57.296f) + 320;
INSTANTIATE_TEST_SUITE_P(
    Projection, Parking,
    ::testing::Values(ParkCase{"ExactlyTwiceTheRangeEast", 75, 39, kEast2, 175},
                      ParkCase{"JustBeyondEast", 74.99f, 39, 20000, 175},
                      ParkCase{"JustBeyondWest", 79.01f, 39, -20000, 175},
                      ParkCase{"ExactlyTwiceTheRangeNorth", 77, 41, 320, -2 * 10000.0f + 175},
                      ParkCase{"JustBeyondSouth", 77, 36.99f, 320, 20000}),
    [](const auto& info) { return std::string(info.param.name); });

// The plane is changed in place through x and y. The screen's full height, 0 to 350, lands between
// 262.5 and 350.
TEST_F(ViewTest, PerspectivePlaneSqueezesTheMapIntoTheLowerHalf) {
  float x = 320, y = 0;
  ApplyPerspective(w, x, y);
  EXPECT_FLOAT_EQ(y, 262.5f) << "the top edge of the plane";
  x = 0, y = 350;
  ApplyPerspective(w, x, y);
  EXPECT_FLOAT_EQ(y, 350);
  EXPECT_FLOAT_EQ(x, 0) << "the bottom edge keeps its width";
  // Both results must agree, not just y: were x narrowed by the unlimited y of 400, the two points
  // would part sideways.
  float x1 = 100, y1 = 400, x2 = 100, y2 = 360;
  ApplyPerspective(w, x1, y1);
  ApplyPerspective(w, x2, y2);
  EXPECT_FLOAT_EQ(y1, y2) << "a point below the screen counts as y 360";
  EXPECT_FLOAT_EQ(x1, x2);
}

// The point lies off the centre on both axes, about 125 pixels right and 78 up, so a wrong scale
// or sign on either axis would show.
TEST_F(ViewTest, ScreenToMapIsTheInverseOfTheProjection) {
  float lat, lon;
  ScreenToMap(w, Xval(w, 76.25f), Yval(w, 39.5f), lat, lon);
  EXPECT_NEAR(lat, 39.5f, 1e-4);
  EXPECT_NEAR(lon, 76.25f, 1e-4);
}

// ---- cursor ----

TEST_F(ViewTest, CursorIsDrawnByExclusiveOrAndItsReadoutShowsThePosition) {
  // The ground is painted in colour 1 because over black an exclusive-or looks like ordinary
  // drawing. Here the circle gives 1 ^ 14 = 15, and putting it a second time brings back the 1.
  w.screen().FillBox(300, 150, 340, 200, 1);
  MoveCursor(w);
  EXPECT_FLOAT_EQ(w.map.CursorX, 320);
  EXPECT_FLOAT_EQ(w.map.CursorY, 175);
  EXPECT_EQ(Px(320, 172), 1 ^ 14) << "top of the circle, put by exclusive-or";
  EXPECT_EQ(Px(320, 175), 1) << "the inside is left as it was";
  EXPECT_EQ(Text(2, 3, 8), "3900.00N");
  EXPECT_EQ(Text(3, 2, 9), "07700.00W");

  w.map.CursorLat = 39.5f;
  w.map.CursorLon = -2.25f;  // east of Greenwich: off the drawable range at this view
  MoveCursor(w);
  EXPECT_EQ(Px(320, 172), 1) << "the old place is erased";
  // A cursor that cannot be drawn gets the x of -50, yet its readout goes on: -2.25 degrees reads
  // as 2 degrees 15 minutes east.
  EXPECT_EQ(w.map.CursorX, -50);
  EXPECT_EQ(Text(2, 3, 8), "3930.00N");
  EXPECT_EQ(Text(3, 2, 9), "00215.00E");

  w.settings.XmtFormat = 10;
  w.map.CursorLat = 38.5f;
  MoveCursor(w);
  // The trailing blanks count: they cover the end of the longer text in degrees and minutes that
  // stood there before.
  EXPECT_EQ(Text(2, 3, 8), " 38.5   ") << "the decimal form";
  EXPECT_EQ(Text(3, 2, 9), "-2.25    ");
}

// The pixel check is fatal, so a failure stops at the first lit pixel instead of reporting up to
// 224000 of them.
TEST_F(ViewTest, NothingIsDrawnWhileTheGraphicsScreenIsOff) {
  w.map.GraphicsOff = true;
  MoveCursor(w);
  RangeRingsAndBearing(w, true);
  DrawRangeHeader(w);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(Px(x, y), 0) << x << "," << y;
  EXPECT_EQ(RTrim(w.screen().RowText(2)), "");
}

TEST(KeypadSteps, AtHighLatitudeMoveTheSameDegreesButFurtherOnScreenAcross) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 70, 20, 64);
  MoveCursor(w);
  // A step is 20 pixels of height turned into degrees: at range 64 a degree is 156.25 pixels high,
  // so the step is 0.128 degrees. The same step across covers only about 9.4 pixels at 70 N, as
  // the cosine narrows it.
  float step = 20 / (10000.0f / 64);
  StepCursor(w, '8');
  EXPECT_FLOAT_EQ(w.map.CursorLat, 70 + step);
  EXPECT_NEAR(w.map.CursorY, 175 - 20, 1e-3);
  // Key 4 goes west, which raises the longitude.
  StepCursor(w, '4');
  EXPECT_FLOAT_EQ(w.map.CursorLon, 20 + step) << "the longitude step is not widened";
  EXPECT_NEAR(w.map.CursorX, 320 - 20 * 1.3714 * std::cos(70 / 57.296), 1e-3);
  StepCursor(w, '6');
  StepCursor(w, '2');
  EXPECT_FLOAT_EQ(w.map.CursorLat, 70);
  EXPECT_FLOAT_EQ(w.map.CursorLon, 20);
  // The latitude is changed behind the cursor's back; CursorHome must take both the position and
  // the screen point from the view's centre again.
  w.map.CursorLat = 71;
  CursorHome(w);
  EXPECT_FLOAT_EQ(w.map.CursorLat, 70);
  EXPECT_FLOAT_EQ(w.map.CursorX, 320);
}

// ---- mouse ----

TEST_F(ViewTest, MouseMovesTheCursorAndItsZoomBarChoosesTheRange) {
  // The fields are x, y and buttons. MouseHandler answers with the key the action stands for, or
  // an empty string when there is nothing to do.
  platform::MouseState m{400, 100, 0};
  EXPECT_EQ(MouseHandler(w, m), "");
  float lat, lon;
  ScreenToMap(w, 400, 100, lat, lon);
  EXPECT_FLOAT_EQ(w.map.CursorLat, lat);
  EXPECT_FLOAT_EQ(w.map.CursorLon, lon);

  // Button 2 opens the zoom bar at the cursor, and the place the cursor has now becomes the centre
  // of the coming zoom.
  m.buttons = 2;
  EXPECT_EQ(MouseHandler(w, m), "c");
  EXPECT_EQ(Text(22, 26, 29), "ZOOM .1 .2 .5  1  2  4  8  16");
  EXPECT_EQ(Px(186, 168), 14) << "the bar's frame";
  EXPECT_EQ(MouseHandler(w, m), "") << "a held button repeats no faster than every 0.2 s";

  // The pointer moves to the "4" label: the cursor follows, the zoom centre stays.
  w.clock().Sleep(0.3);
  // The pointer is moved with no button down first. Pixel 360 is in column 46, the blank before
  // the "4" in column 47, so the choice reaches wider than the digit; y 175 is the last pixel line
  // of row 22.
  m = {360, 175, 0};
  MouseHandler(w, m);
  m.buttons = 1;
  EXPECT_EQ(MouseHandler(w, m), platform::ExtendedKey(platform::scan::kHome));
  // The label is a factor on the present range, not a range: 4 x 64 = 256.
  EXPECT_FLOAT_EQ(w.map.ViewRange, 64 * 4);
  EXPECT_FLOAT_EQ(w.map.CursorLat, lat);
  EXPECT_FLOAT_EQ(w.map.CursorLon, lon);
  EXPECT_FALSE(w.map.ZoomBarOpen);

  w.clock().Sleep(0.3);
  // With the bar closed, button 1 depends on the place: the range box gives "P", the open map
  // Enter. The sleep before each click gets past the 0.2 s limit on repeats.
  EXPECT_EQ(MouseHandler(w, {50, 20, 1}), "P") << "a click on the range box";
  w.clock().Sleep(0.3);
  EXPECT_EQ(MouseHandler(w, {50, 200, 1}), "\r");
}

TEST_F(ViewTest, MouseOnAListPageSelectsTheRow) {
  w.display.DisplayMode = "POS1";
  // Rows are 8 pixels high and count from 1: y 75 is row 75 / 8 + 1 = 10, and y 32 below is row 5.
  platform::MouseState m{100, 8 * 9 + 3, 2};
  EXPECT_EQ(MouseHandler(w, m), platform::ExtendedKey(platform::scan::kHome));
  EXPECT_EQ(w.map.MouseListRow, 10);
  EXPECT_FLOAT_EQ(w.map.CursorLat, 39) << "the map cursor does not follow on a page";
  w.clock().Sleep(0.3);
  EXPECT_EQ(MouseHandler(w, {100, 8 * 4, 1}), "\r");
  EXPECT_EQ(w.map.MouseListRow, 5);
}

// ---- zoom, pan, preset and fitted views ----

struct LimitCase {
  const char* name;
  // The range before the limits, the detail of the map, and the range expected after them.
  float range, units_per_degree, limited;
};
// A case prints as its name, in a failure and in the test listing.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
class RangeLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RangeLimits, HoldTheRangeWithinWhatTheMapCanShow) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  const auto& c = GetParam();
  w.map.ViewRange = c.range;
  ApplyRangeLimits(w, c.units_per_degree);
  EXPECT_FLOAT_EQ(w.map.ViewRange, c.limited);
}

// The lower limit depends on the map's detail: an eighth at 600 units per degree, a thirty-second
// at 2400. These cases do not fix where between the two the change comes.
INSTANTIATE_TEST_SUITE_P(
    Zoom, RangeLimits,
    ::testing::Values(LimitCase{"BelowAnEighthOnAnOrdinaryMap", 0.0625f, 600, 0.125f},
                      LimitCase{"BelowAnEighthOnADetailedMap", 0.0625f, 2400, 0.0625f},
                      LimitCase{"NeverBelowAThirtySecond", 0.015625f, 2400, 0.03125f},
                      LimitCase{"NeverAbove8192", 16384, 600, 8192},
                      LimitCase{"AnOrdinaryRangeStays", 1, 600, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, ZoomCentresOnTheCursorAndScalesBothRanges) {
  w.map.CursorLat = 39.25f;
  w.map.CursorLon = 76.5f;
  ZoomView(w, 0.125f);
  // Both ranges start at 64, and 64 x 0.125 = 8. The factor multiplies the range, so a value below
  // 1 zooms in.
  EXPECT_FLOAT_EQ(w.map.ViewRange, 8);
  EXPECT_FLOAT_EQ(w.map.DetailRange, 8);
  EXPECT_FLOAT_EQ(w.map.CenterLat, 39.25f);
  EXPECT_FLOAT_EQ(w.map.CenterLon, 76.5f);
  w.map.ViewRange = 0.125f;
  ZoomView(w, 0.5f);
  ApplyRangeLimits(w, 600);
  EXPECT_FLOAT_EQ(w.map.ViewRange, 0.125f) << "zooming in below an eighth is refused";
}

// The first argument moves across by a thirtieth of the range in degrees, the second up or down by
// a sixtieth. At range 64 that is about 2.13 and 1.07 degrees; the cursor goes along with the
// centre.
TEST_F(ViewTest, PanningMovesTheCentreByAFractionOfTheRange) {
  PanView(w, 1, 0);
  EXPECT_FLOAT_EQ(w.map.CenterLon, 77 - 64.0f / 30) << "right arrow: east";
  PanView(w, 0, -1);
  EXPECT_FLOAT_EQ(w.map.CenterLat, 39 + 64.0f / 60) << "up arrow: north";
  EXPECT_FLOAT_EQ(w.map.CursorLat, w.map.CenterLat);
}

TEST_F(ViewTest, PresetViewsTakeTheSavedSlotOrTheSlotsRangeAroundTheOwnStation) {
  w.own.OwnLat = 38.5f;
  w.own.OwnLon = 76.25f;
  SetPresetView(w, 5);
  EXPECT_FLOAT_EQ(w.map.ViewRange, 128) << "slot 5 with nothing saved";
  EXPECT_FLOAT_EQ(w.map.DetailRange, 128);
  EXPECT_FLOAT_EQ(w.map.CenterLat, 38.5f);
  EXPECT_FLOAT_EQ(w.map.CenterLon, 76.25f);
  SetPresetView(w, 1);
  EXPECT_FLOAT_EQ(w.map.ViewRange, 8192);
  SetPresetView(w, 9);
  EXPECT_FLOAT_EQ(w.map.ViewRange, 2);

  w.map.CenterLat = 40;
  w.map.CenterLon = 80;
  w.map.ViewRange = 32;
  // The "x" names no slot and must not spoil the "7" typed after it.
  testing::UseKeys(w, "x7<Enter>");
  ui::SaveCurrentView(w);
  EXPECT_FLOAT_EQ(w.settings.SavedViews[2].lat, 40) << "slot 7 is kept with the settings";
  EXPECT_FLOAT_EQ(w.settings.SavedViews[2].range, 32);
  // Going to slot 1 first changes both centre and range, so the values checked after slot 7 can
  // only come from what was saved.
  SetPresetView(w, 1);
  SetPresetView(w, 7);
  EXPECT_FLOAT_EQ(w.map.CenterLat, 40);
  EXPECT_FLOAT_EQ(w.map.CenterLon, 80);
  EXPECT_FLOAT_EQ(w.map.ViewRange, 32);

  testing::UseKeys(w, "2<Enter>");
  ui::SaveCurrentView(w);
  for (const auto& v : w.settings.SavedViews) EXPECT_TRUE(v.lat == 0 || v.lat == 40);
}

TEST_F(ViewTest, FittedViewHoldsEveryStationWithAPosition) {
  auto& t = w.stations;
  t.record[0] = "N0CALL    @151200z3900.00N/07700.00W-";
  t.record[1] = "K1AAA     @151200z4000.00N/07800.00W-";
  // StationCount is the highest index in use, not the number of records: 1 covers records 0 and 1,
  // and 3 below covers four.
  t.StationCount = 1;
  FitViewToStations(w);
  EXPECT_FLOAT_EQ(w.map.ViewRange, 64) << "two stations are not enough";
  t.record[2] = "K1BBB     @151200z3830.00N/07600.00W-";
  // A status report has no position, so it must add nothing to the extents.
  t.record[3] = "K1CCC     >151200z status only";
  t.StationCount = 3;
  FitViewToStations(w);
  // Half-extents 0.75 and 1: 1 + 36 x 1 = 37 -> 2^(5 + 1).
  EXPECT_FLOAT_EQ(w.map.ViewRange, 64);
  // The centre is the middle between the extremes, not the mean of the stations: (40 + 38.5) / 2 =
  // 39.25, where the mean would be about 39.17.
  EXPECT_FLOAT_EQ(w.map.CenterLat, 39.25f);
  EXPECT_FLOAT_EQ(w.map.CenterLon, 77);
  // The record is replaced in place with StationCount unchanged, and now takes part in the fit:
  // the middle moves to (43 + 38.5) / 2 = 40.75.
  t.record[3] = "K1CCC     @151200z4300.00N/07700.00W-";
  FitViewToStations(w);
  // Half-extents 2.25 and 1: 1 + 60 x 2.25 = 136 -> 256.
  EXPECT_FLOAT_EQ(w.map.ViewRange, 256);
  EXPECT_FLOAT_EQ(w.map.CenterLat, 40.75f);
}

// ---- range rings and bearing ----

struct BearingCase {
  const char* name;
  float lat, lon;  // the cursor, from a centre at 39 N, 77 W
  std::string readout;
};
// A case prints as its name, in a failure and in the test listing.
void PrintTo(const BearingCase& c, std::ostream* os) { *os << c.name; }
class Bearings : public ::testing::TestWithParam<BearingCase> {};

TEST_P(Bearings, ReadoutShowsBearingAndDistanceFromTheCentre) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w);
  const auto& c = GetParam();
  w.map.CursorLat = c.lat;
  w.map.CursorLon = c.lon;
  // The readout must appear even when the second argument is false.
  RangeRingsAndBearing(w, false);
  EXPECT_EQ(RTrim(w.screen().RowText(4).substr(1, 12)), c.readout);
}

// Code 248 is the degree sign in the PC's own character set, which the screen text uses; it is not
// UTF-8.
const std::string kDeg(1, static_cast<char>(248));
INSTANTIATE_TEST_SUITE_P(
    RangeRings, Bearings,
    ::testing::Values(BearingCase{"ExactlyNorth", 40, 77, ("000" + kDeg + "69.04mi")},
                      BearingCase{"ExactlySouth", 38, 77, ("000" + kDeg + "69.04mi")},
                      BearingCase{"East", 39, 76, ("089" + kDeg + "53.65mi")},
                      BearingCase{"West", 39, 78, ("270" + kDeg + "53.65mi")},
                      BearingCase{"AtTheCentre", 39, 77, ("000" + kDeg + "0ft")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BearingReadout, ShortDistancesAreShownInFeetOrMetres) {
  const std::string deg(1, static_cast<char>(248));
  // The distance goes in as nautical miles, so the division makes it 0.15 statute miles, or 792
  // feet. Larger figures are cut, not rounded: 10 x 1.8516 = 18.516 shows as 18.51, and 100 x
  // 1.1508 = 115.08 as 115.0.
  EXPECT_EQ(BearingReadout(45, 0.15 / 1.1508, false), "045" + deg + "792ft");
  EXPECT_EQ(BearingReadout(45, 1.5 / 1.8516, true), "045" + deg + "1500m ");
  EXPECT_EQ(BearingReadout(300, 10, true), "300" + deg + "18.51km");
  EXPECT_EQ(BearingReadout(7, 100, false), "007" + deg + "115.0mi");
}

TEST_F(ViewTest, RingsAreDrawnWithTheirLabelsAndTheLinesOfTheLastCallAreErased) {
  w.map.CursorLat = 39.2f;
  w.map.CursorLon = 76.8f;
  MoveCursor(w);
  RangeRingsAndBearing(w, true);
  // Rings stand 49 pixels apart along this axis, so ring 4 is at 196. Each is worth a quarter of
  // the range, which gives the labels 16 and 64.
  EXPECT_EQ(Px(320 + 49, 175), 8) << "ring 1";
  EXPECT_EQ(Px(320 + 196, 175), 7) << "ring 4";
  EXPECT_EQ(RTrim(Text(26, 39, 4)), " 16");
  EXPECT_EQ(RTrim(Text(40, 39, 4)), " 64");
  // The solid bearing line runs a quarter of the range towards the cursor (north-east).
  float bx = w.map.BearingPointX, by = w.map.BearingPointY;
  EXPECT_GT(bx, 320);
  EXPECT_LT(by, 175);
  // The middle of the line is kept in mx and my because the next call sets a new bearing point. A
  // 3 x 3 patch is searched, as the line's rounding may put its pixel beside the computed one.
  int mx = static_cast<int>((320 + bx) / 2), my = static_cast<int>((175 + by) / 2);
  bool seen = false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) seen = seen || Px(mx + dx, my + dy) == 14;
  EXPECT_TRUE(seen);

  // The cursor goes to the opposite side, so the new line runs south-west and cannot colour the
  // patch where the old one is looked for.
  w.map.CursorLat = 38.8f;
  w.map.CursorLon = 77.2f;
  MoveCursor(w);
  RangeRingsAndBearing(w, false);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      EXPECT_NE(Px(mx + dx, my + dy), 14) << "the old bearing line is erased";
}

// ---- header and legend ----

TEST_F(ViewTest, RangeHeaderShowsTheRangeAndTheHourUnderTheCursor) {
  w.settings.TimeZone = -5;
  DrawRangeHeader(w);
  EXPECT_EQ(Text(1, 2, 9), "Range  64");
  EXPECT_EQ(Px(82, 10), 12) << "the frame";
  EXPECT_EQ(RTrim(Text(4, 2, 12)), "TZ = 1200");
  // From 77 W, 5 hours west, to 30 E, 2 hours east, is 7 hours: 1200 becomes 1900.
  w.map.CursorLon = -30;  // 2 hours east of Greenwich
  DrawRangeHeader(w);
  EXPECT_EQ(RTrim(Text(4, 2, 12)), "TZ = 1900");
  w.settings.MetricUnits = -1;
  DrawRangeHeader(w);
  EXPECT_EQ(Text(1, 2, 9), "KiloM 120");
  w.map.ViewRange = 2;
  DrawRangeHeader(w);
  EXPECT_EQ(Text(1, 2, 7), "KiloM 4");
  w.settings.MetricUnits = 0;
  w.map.ViewRange = 0.125f;
  DrawRangeHeader(w);
  // A range below 1 has no leading zero and takes up the column that is blank before "64".
  EXPECT_EQ(Text(1, 2, 9), "Range.125");
}

TEST_F(ViewTest, PerspectiveHeaderDrawsTheAltitudeScale) {
  w.map.PerspectiveView = true;
  // ViewRange is still 64 here, so the label of 2000 ft shows that the scale follows DetailRange;
  // from 64 it would be 16000.
  w.map.DetailRange = 8;
  DrawRangeHeader(w);
  EXPECT_EQ(Px(600, 100), 8);
  EXPECT_EQ(Px(100, 294), 7) << "ground level";
  EXPECT_EQ(Px(100, 294 - 56), 7);
  // The label stands in the text row of the pixel just above the line at y 238: 1 + 237 / 8 = 30.
  EXPECT_EQ(RTrim(Text(1 + (238 - 1) / 8, 74, 7)), " 2000") << "8 x 250 ft at the first line";
  EXPECT_NE(w.screen().TextDump().find("ALT(ft)"), std::string::npos);
}

TEST_F(ViewTest, ScaleLegendNamesTheRangeTheFeaturesOffAndTheTrackMemory) {
  w.track.TrackCount = 51;
  // A feature whose setting is 0 is off, and its letter appears in the list: L for the labels, R
  // for the roads.
  w.maps.FeatureRoads = 0;
  w.maps.LabelColor = 0;
  DrawScaleLegend(w);
  EXPECT_EQ(Text(42, 40, 25), " <---  64 Statute Mi --->");
  EXPECT_EQ(RTrim(Text(42, 65, 16)), " Track Mem 25%");
  EXPECT_EQ(RTrim(Text(1, 12, 43)), "Features OFF = L R");
  // Row 42 begins at y 8 x 41 = 328, so both points lie inside the legend's row.
  EXPECT_EQ(Px(320, 8 * 41 + 2), 14);
  EXPECT_EQ(Px(639, 8 * 41 + 2), 11);
  w.settings.MetricUnits = -1;
  DrawScaleLegend(w);
  EXPECT_EQ(Text(42, 40, 24), " <---  102. Kilometers -");
}

}  // namespace
}  // namespace kite::map
