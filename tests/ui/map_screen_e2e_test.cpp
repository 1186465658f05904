// The map screen and the pages over it in headless runs of the whole program: what stays on a
// page while stations are heard, the cursor after redraws, the hook, the heard page's lines,
// the PHG circles, the detail range keys and the small fields of the map screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "support/station_run.h"

namespace {

using kite::testing::RunStation;
using kite::testing::ScreenRun;
using kite::testing::StationRunSetup;

// The rows of the screen between the pages' lines and their footers, where the map's middle
// (and the stations near the centre) would stand.
constexpr int kMiddleTop = 14 * 8, kMiddleBottom = 27 * 8 - 1;

struct PageCase {
  const char* name;
  const char* keys;
  const char* page;  // the keys that show the page alone
  int title_row;
  const char* title;  // the start of that row
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The stations of the page tests heard, and the run ending after `seconds`.
StationRunSetup Heard(double seconds) {
  StationRunSetup s;
  s.exit_after = seconds;
  return s;
}

StationRunSetup Quiet() {
  StationRunSetup s;
  s.replay.clear();
  s.exit_after = 10;
  return s;
}

class PagesWhileHeard : public ::testing::TestWithParam<PageCase> {};

// The page is opened before the stations are heard (8 s after the port opens) and stays up:
// its middle rows are as those of the page shown on a port that hears nothing.
TEST_P(PagesWhileHeard, KeepTheirRowsAndTheirMiddle) {
  const PageCase& c = GetParam();
  ScreenRun run = RunStation(std::string("<wait 3>") + c.keys, Heard(30));
  ScreenRun alone = RunStation(std::string("<wait 3>") + c.page, Quiet());
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.rgb.empty());
  ASSERT_FALSE(alone.rgb.empty());
  EXPECT_EQ(run.Row(c.title_row).rfind(c.title, 0), 0u) << run.Row(c.title_row);
  EXPECT_EQ(run.Count(0, kMiddleTop, 639, kMiddleBottom),
            alone.Count(0, kMiddleTop, 639, kMiddleBottom))
      << "no symbol, label, circle or cursor over the page";
}

const char* const kPositionsTitle =
    "   POSITIONS  (80 yard Pos filter is on)           Use J cmd for symbol groups";
const char* const kPathTitle =
    "   DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s";

INSTANTIATE_TEST_SUITE_P(
    Pages, PagesWhileHeard,
    ::testing::Values(
        PageCase{"Positions", "P", "P", 2, kPositionsTitle},
        PageCase{"Status", "LS", "LS", 2, "   STATUS PACKET (RECEIVED is LOCAL time.  z is UTC)"},
        PageCase{"DigipeaterPaths", "D", "D", 2, kPathTitle}, PageCase{"View", "VD", "VD", 1, ""},
        // The arrow keys of a page without a marker move no cursor on the hidden map.
        PageCase{"ArrowsOnThePathPage", "D<wait 12><Right><Up><Left>", "D", 2, kPathTitle},
        // A station shown from its line (the positions-line menu) leaves the title whole.
        PageCase{"PositionsLineMenu", "P<wait 12><Down><Down><Enter>T", "P", 2, kPositionsTitle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PagesWhileHeardThenSpace, TheMapShowsEveryStationHeardMeanwhile) {
  ScreenRun run = RunStation("<wait 3>P<wait 12> ", Heard(20));
  ASSERT_EQ(run.status, 0);
  bool labelled = false;
  for (const std::string& row : run.rows) labelled = labelled || row.find("N0BBB") != row.npos;
  EXPECT_TRUE(labelled);
  EXPECT_GT(run.Count(0, kMiddleTop, 639, kMiddleBottom), 0);
}

// ---- the cursor after redraws ----

// A view with nothing at its centre: the own station a degree away, no traffic, and the map's
// lines off (features "All" off: only the range rings). The cursor is then the only thing drawn
// around the centre besides the bearing line's one pixel.
StationRunSetup EmptyCentre() {
  StationRunSetup s;
  s.own = "N0CALL    @141000z3800.00N/07600.00W-";
  s.replay.clear();
  s.exit_after = 10;
  return s;
}

// The pixels of the cursor image (a circle of radius 4 in colour 14) around a screen point, in
// its top and bottom rows (the bearing line runs through the middle ones).
int CursorPixels(const ScreenRun& run, int x, int y) {
  return run.Count(x - 4, y - 3, x + 4, y - 2, 14) + run.Count(x - 4, y + 2, x + 4, y + 3, 14);
}

struct RedrawCase {
  const char* name;
  const char* keys;  // after the features menu turned the map's lines off (one redraw)
};

void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

class CursorAfterRedraws : public ::testing::TestWithParam<RedrawCase> {};

TEST_P(CursorAfterRedraws, StandsOnTheCentre) {
  ScreenRun run = RunStation(std::string("<wait 2>MFA") + GetParam().keys, EmptyCentre());
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.rgb.empty());
  ASSERT_NE(run.Row(1).find("Features OFF = A"), std::string::npos) << run.Row(1);
  EXPECT_GE(CursorPixels(run, 320, 175), 6);
}

INSTANTIATE_TEST_SUITE_P(Redraws, CursorAfterRedraws,
                         ::testing::Values(RedrawCase{"One", ""}, RedrawCase{"Two", " "},
                                           RedrawCase{"Three", " <wait 1> "},
                                           RedrawCase{"ZoomedOut", "<PgUp>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CursorAfterRedraws, LeavesNoRingWhereItWasBefore) {
  // Two keyboard steps east (40 pixels), then a redraw.
  ScreenRun run = RunStation("<wait 2>MFA66 ", EmptyCentre());
  ASSERT_EQ(run.status, 0);
  EXPECT_GE(CursorPixels(run, 320, 175), 6);
  EXPECT_EQ(CursorPixels(run, 360, 175), 0);
}

// ---- the hook and the redraw ----

TEST(HookAndRedraw, EnterSpaceAndPOpenThePositionsPage) {
  ScreenRun run = RunStation("<wait 20><Enter> P", Heard(25));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.Row(2).rfind("   POSITIONS  (80 yard Pos filter is on)", 0), 0u) << run.Row(2);
}

TEST(HookAndRedraw, EnterAfterTheRedrawHooksAgain) {
  // Had the redraw kept the hook, this Enter would take it away.
  ScreenRun run = RunStation("<wait 20><Enter> <Enter>", Heard(25));
  EXPECT_EQ(run.Row(43).rfind(" HOOKED:  Cancel", 0), 0u) << run.Row(43);
}

// ---- the heard page's lines ----

TEST(HeardPage, EnterActsOnTheMarkedLine) {
  // Row 6 holds the queries, row 7 the own station, row 8 N0AAA: three Downs mark row 8.
  ScreenRun run = RunStation("<wait 20>H<Down><Down><Down><Enter>TP", Heard(25));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.Row(7).substr(0, 11), "N0AAA    T!") << run.Row(7);
  EXPECT_EQ(run.Row(8).substr(0, 11), "N0BBB     =") << run.Row(8);
  // The queries' line is no station's.
  ScreenRun queries = RunStation("<wait 20>H<Down><Enter>TP", Heard(25));
  for (int row = 6; row <= 11; ++row) EXPECT_NE(queries.Row(row).substr(9, 1), "T") << row;
}

// ---- PHG circles ----

// Colour-15 pixels on a ring around N0BBB (39 05 N, 77 10 W: x 292, y 162 at range 64), where
// its default PHG5130 circle of 7.95 miles (24 pixels across, 17.5 up and down: round on the
// 4:3 screen) lies; the ring's radii are horizontal pixels.
int AroundN0bbb(const ScreenRun& run, int inner, int outer) {
  constexpr double kUp = 350.0 / 480;  // vertical pixels of a round circle per horizontal one
  int n = 0;
  for (int y = 162 - outer; y <= 162 + outer; ++y)
    for (int x = 292 - outer; x <= 292 + outer; ++x) {
      double dx = x - 292, dy = (y - 162) / kUp;
      double d2 = dx * dx + dy * dy;
      if (d2 >= inner * inner && d2 <= outer * outer) n += run.ColourAt(x, y) == 15;
    }
  return n;
}

TEST(PhgCircles, FixedPhgDrawsTheDefaultCircleAndMobilesHalveIt) {
  ScreenRun plain = RunStation("<wait 20>", Heard(25));
  ScreenRun fixed = RunStation("<wait 20>MPF", Heard(25));
  ScreenRun mobiles = RunStation("<wait 20>MPP", Heard(25));
  ASSERT_FALSE(plain.rgb.empty());
  EXPECT_GT(AroundN0bbb(fixed, 22, 26), AroundN0bbb(plain, 22, 26) + 60);
  EXPECT_GT(AroundN0bbb(mobiles, 10, 14), AroundN0bbb(plain, 10, 14) + 30);
  EXPECT_NE(mobiles.Row(1).find("PHG Circles shown for MOBILES"), std::string::npos)
      << mobiles.Row(1);
  // A page shown ends the circles: the next map has none.
  ScreenRun back = RunStation("<wait 20>MPFP ", Heard(25));
  EXPECT_EQ(AroundN0bbb(back, 22, 26), AroundN0bbb(plain, 22, 26));
}

// ---- the detail range keys ----

bool Shows(const ScreenRun& run, const std::string& text) {
  for (const std::string& row : run.rows)
    if (row.find(text) != row.npos) return true;
  return false;
}

TEST(DetailRangeKeys, ChangeTheLabelsAndKeepTheRange) {
  ScreenRun plain = RunStation("<wait 2>", Quiet());
  ScreenRun halved = RunStation("<wait 2>]", Quiet());
  ScreenRun doubled = RunStation("<wait 2>[", Quiet());
  for (const ScreenRun* run : {&plain, &halved, &doubled})
    EXPECT_EQ(run->Row(1).rfind(" Range  64", 0), 0u) << run->Row(1);
  EXPECT_FALSE(Shows(plain, "Rockville"));
  EXPECT_TRUE(Shows(halved, "Rockville")) << "a smaller place's label";
  EXPECT_TRUE(Shows(plain, "Germantown"));
  EXPECT_FALSE(Shows(doubled, "Germantown"));
}

TEST(DetailRangeKeys, StepTheBordersOfAllMaps) {
  ScreenRun borders = RunStation("<wait 2>MPB", Quiet());
  EXPECT_NE(borders.Row(42).find("ranges of about 32mi."), std::string::npos) << borders.Row(42);
  ScreenRun smaller = RunStation("<wait 2>MPB]", Quiet());
  EXPECT_NE(smaller.Row(42).find("ranges of about 16mi."), std::string::npos) << smaller.Row(42);
  ScreenRun larger = RunStation("<wait 2>MPB]]<wait 1>[", Quiet());
  EXPECT_NE(larger.Row(42).find("ranges of about 16mi."), std::string::npos) << larger.Row(42);
  EXPECT_EQ(larger.Row(1).rfind(" Range  64", 0), 0u) << larger.Row(1);
}

TEST(ViewKeys, F3TiltsTheMapAndF4FitsTheStations) {
  ScreenRun tilted = RunStation("<wait 2><F3>", Quiet());
  EXPECT_TRUE(Shows(tilted, "ALT(ft)"));
  ScreenRun flat = RunStation("<wait 2><F3><F3>", Quiet());
  EXPECT_FALSE(Shows(flat, "ALT(ft)"));
  // The heard stations lie within a few miles of each other.
  ScreenRun fitted = RunStation("<wait 20><F4>", Heard(25));
  EXPECT_EQ(fitted.Row(1).rfind(" Range   8", 0), 0u) << fitted.Row(1);
}

// ---- the small fields ----

TEST(MapFields, TheFirstTimeZoneHintIsTheHourAtTheCentre) {
  // 10:00 UTC at 77 W: five o'clock. The run ends before anything draws the map again.
  StationRunSetup s = Quiet();
  s.exit_after = 3;
  ScreenRun run = RunStation("", s);
  EXPECT_EQ(run.Row(4).rfind(" TZ = 0500", 0), 0u) << run.Row(4);
}

TEST(MapFields, TheRangeHeaderLeavesItsGlyphsWhole) {
  ScreenRun run = RunStation("<wait 2>", Quiet());
  ASSERT_FALSE(run.rgb.empty());
  // The top row of the "R" of "Range" (row 1, column 2) is six pixels of the text colour.
  for (int x = 8; x < 14; ++x) EXPECT_EQ(run.ColourAt(x, 0), 15) << x;
  // The time-zone hint is written in white within its yellow frame.
  std::set<int> inks;
  for (int y = 3 * 8 + 1; y < 4 * 8 - 1; ++y)
    for (int x = 9; x < 13 * 8 - 1; ++x)
      if (int c = run.ColourAt(x, y); c != 0) inks.insert(c);
  EXPECT_EQ(inks, std::set<int>{15});
}

TEST(MapFields, AMapTooLargeForTheTablesIsReportedAfterTheHelpLine) {
  StationRunSetup s = Quiet();
  s.prepare = [](kite::testing::TempTree& tree) {
    tree.Write("MAPLISTS/MAPLIST.USA",
               "39, default latitude\n77, default longitude\n64, default range\n0, not used\n"
               "* BEGIN *\nWORLD,0,0,20000\nBIG,39,77,400\n");
    std::string map = "39\n77\n100\n0\n0\n0\n0\nPlain\n0,0\n3\n";
    for (int i = 0; i < 3001; ++i) map += std::to_string(1 + i % 50) + ",1\n";
    tree.Write("MAPS/BIG.MAP", map + "0,-1\n");
  };
  ScreenRun run = RunStation("<wait 2> ", s);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.Row(43), " MAP BIG NOT LOADED: more than 3000 points");
}

TEST(Pages, TheSelectionMarkerStandsOverTheHeaderRows) {
  for (const char* keys : {"P", "H", "LS"}) {
    ScreenRun run = RunStation(std::string("<wait 2>") + keys, Quiet());
    ASSERT_FALSE(run.rgb.empty());
    // A small circle at the left edge, above the first line (y 36).
    EXPECT_EQ(run.ColourAt(5, 36), 14) << keys;
    EXPECT_EQ(run.ColourAt(1, 36), 14) << keys;
  }
}

}  // namespace
