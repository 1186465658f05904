// The grids over the map: the Maidenhead locator and grid squares, the CAP grid of the
// sectional charts from its data file, and mile markers along a route.
#include "map/grids.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../persist/temp_tree.h"
#include "../support/png_colours.h"
#include "map/map_world.h"
#include "map/png_golden.h"
#include "map/projection.h"

namespace kite::map {
namespace {

// Checks the map overlays by what they leave behind: the drawing tests build a world on headless
// devices, place the view with SetUpMap, call the drawing function and read back pixels, screen
// text or a stored picture. Charts and routes come from small files under DataDir, which must be
// written before the call that draws them. Expected pixels are found through Xval and Yval, so
// they follow the view that was set. The locator cases need no world and compare plain strings.
struct LocatorCase {
  const char* name;
  float lat, lon;  // longitude positive west
  const char* locator;
};
void PrintTo(const LocatorCase& c, std::ostream* os) { *os << c.name; }

class Locator : public ::testing::TestWithParam<LocatorCase> {};
// For 39 N 77 W, longitude counted east from 180 W is 103: five twenties give F, one pair of
// degrees gives 1, and the odd degree is 12 steps of 5 minutes, m. Latitude from the south pole is
// 129, giving M, 9 and a.
TEST_P(Locator, OfThePosition) {
  const LocatorCase& c = GetParam();
  EXPECT_EQ(MaidenheadLocator(c.lat, c.lon), c.locator);
}
INSTANTIATE_TEST_SUITE_P(
    Positions, Locator,
    ::testing::Values(LocatorCase{"ThirtyNineNorthSeventySevenWest", 39.0f, 77.0f, "FM19ma"},
                      LocatorCase{"EvenLongitudeStartsItsSquare", 39.0f, 76.0f, "FM29aa"},
                      LocatorCase{"HalfwayIntoTheSquare", 39.5f, 76.5f, "FM19sm"},
                      LocatorCase{"SouthAndEast", -33.87f, -151.21f, "QF56od"}),
    [](const auto& i) { return std::string(i.param.name); });

// Counts the colours of the stored picture, not of the screen, so a blank or wrong picture fails
// even when the screen matches it.
std::map<int, int> GoldenColours(const std::string& name) {
  return testing::ColourCounts(testing::GoldenPng(name).string());
}

TEST(GridSquares, LinesEveryTwoByOneDegreesAndTheLocator) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39.5f, 77.3f, 256);
  GridSquares(w, true);
  EXPECT_EQ(w.screen().RowText(4).substr(1, 9), "GS FM19im");
  // The meridian of 78 W and the parallel of 39 N are grid lines.
  int x = static_cast<int>(Xval(w, 78)), y = static_cast<int>(Yval(w, 39));
  EXPECT_EQ(w.screen().PixelAt(x, 100), 1);
  EXPECT_EQ(w.screen().PixelAt(100, y), 1);
  EXPECT_TRUE(testing::MatchesGoldenPng(w.screen(), "grid_squares"));
  auto colours = GoldenColours("grid_squares");
  EXPECT_GT(colours[1], 3000) << "grid lines in colour 1";
  EXPECT_GT(colours[14], 0) << "the status field's frame";
}

// Two charts side by side, 3 by 2 degrees each (12 by 8 cells).
const char* kCharts =
    "WEST   40.00 80.00 12 08\r\n"
    "EAST   40.00 77.00 12 08\r\n";

struct CapTree : ::testing::Test {
  testing::TempTree tree;
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  CapTree() {
    w.DataDir = tree.root();
    tree.Write("SYSTEM/CAPGRID.dat", kCharts);
  }
};

TEST_F(CapTree, CloseInLinesEveryEighthAndNumberedCells) {
  testing::SetUpMap(w, 39.6f, 76.4f, 8);
  w.map.CapGridMode = 1;
  DrawCapGrid(w);
  // Charts count from 0 in file order. EAST spans 77 to 74 W, which holds 76.4.
  EXPECT_EQ(w.map.CursorChart, 1) << "the cursor is over the eastern chart";
  EXPECT_TRUE(testing::MatchesGoldenPng(w.screen(), "cap_grid"));
  auto colours = GoldenColours("cap_grid");
  EXPECT_GT(colours[14], 500) << "dotted lines and cell numbers in colour 14";
  EXPECT_EQ(colours.count(15), 0u);
}

TEST_F(CapTree, FarOutChartsAreOutlinedAndNamed) {
  testing::SetUpMap(w, 39, 77.5f, 128);
  w.map.CapGridMode = 1;
  DrawCapGrid(w);
  // The chart runs from 40 down to 38 N, so 39 N meets its left edge half way, clear of the
  // corners.
  int x = static_cast<int>(Xval(w, 80)), y = static_cast<int>(Yval(w, 39));
  EXPECT_EQ(w.screen().PixelAt(x, y), 14) << "the western chart's left edge";
  std::string dump = w.screen().TextDump();
  EXPECT_NE(dump.find("WEST"), std::string::npos);
  EXPECT_NE(dump.find("EAST"), std::string::npos);
}

struct ModeCase {
  const char* name;
  int mode;
  float range, map_size;
  bool drawn;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
class CapModes : public ::testing::TestWithParam<ModeCase> {};
TEST_P(CapModes, DrawOrNot) {
  const ModeCase& c = GetParam();
  testing::TempTree tree;
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  w.DataDir = tree.root();
  tree.Write("SYSTEM/CAPGRID.dat", kCharts);
  testing::SetUpMap(w, 39.6f, 76.4f, c.range);
  w.map.CapGridMode = c.mode;
  w.maps.CurrentMap = 1;
  w.maps.MapSize[1] = c.map_size;
  DrawCapGrid(w);
  // Dotted lines leave gaps, so four full rows are scanned and a single pixel in colour 14 counts
  // as drawn.
  int lit = 0;
  for (int y = 100; y < 104; ++y)
    for (int x = 0; x < 640; ++x) lit += w.screen().PixelAt(x, y) == 14;
  EXPECT_EQ(lit > 0, c.drawn);
}
// Each automatic refusal has one cause: range 32 comes with a large map, and the map of 64 with
// range 16. Mode 1 draws although both would refuse, and mode 2 draws nothing even where automatic
// would.
INSTANTIATE_TEST_SUITE_P(Modes, CapModes,
                         ::testing::Values(ModeCase{"AutomaticClose", 0, 8, 128, true},
                                           ModeCase{"AutomaticAboveSixteen", 0, 32, 1024, false},
                                           ModeCase{"AutomaticOnASmallMap", 0, 16, 64, false},
                                           ModeCase{"EnableFarOut", 1, 32, 64, true},
                                           ModeCase{"Disable", 2, 8, 128, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MileMarkers, EveryFiveMilesAlongTheRoute) {
  testing::TempTree tree;
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  w.DataDir = tree.root();
  tree.Write("SYSTEM/MM-DATA.DAT",
             "route,mile,lat,lon\r\nXX95,0,39.0,77.0\r\nXX95,20,39.2,77.0\r\nEND\r\n");
  testing::SetUpMap(w, 39.1f, 77, 16);
  // The route is found whatever the case of its letters. Positions are interpolated by mile
  // number, not distance: mile 10 of 20 lies at 39.0 + 0.2 / 2 = 39.1, the centre of the view.
  ASSERT_TRUE(DrawMileMarkers(w, "xx95"));
  // Markers at 0, 5, 10, 15 and 20 miles: the one at 10 lies half way.
  int x = static_cast<int>(Xval(w, 77)), y = static_cast<int>(Yval(w, 39.1f));
  int r = 10;  // the whole part of 175 / 16
  EXPECT_EQ(w.screen().PixelAt(x + r, y), 15);
  EXPECT_NE(w.screen().TextDump().find("10"), std::string::npos);
  EXPECT_FALSE(DrawMileMarkers(w, "XX96"));
}

// The text before the question mark selects the routes, so YY81 stays out, and each is listed with
// its mile.
TEST(MileMarkers, AQuestionMarkListsTheStatesRoutes) {
  testing::TempTree tree;
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  w.DataDir = tree.root();
  tree.Write("SYSTEM/MM-DATA.DAT",
             "header\r\nXX95,0,39.0,77.0\r\nXX66,3,39.2,77.0\r\nYY81,0,1,1\r\nEND\r\n");
  testing::SetUpMap(w);
  ASSERT_TRUE(DrawMileMarkers(w, "XX?"));
  std::string dump = w.screen().TextDump();
  EXPECT_NE(dump.find("XX95 0"), std::string::npos);
  EXPECT_NE(dump.find("XX66 3"), std::string::npos);
  EXPECT_EQ(dump.find("YY81"), std::string::npos);
}

}  // namespace
}  // namespace kite::map
