// The plots over the map as the operator starts them in the real program, from the MAPS and
// WX menus of a configured station at 39 N 77 W, range 64.
#include <gtest/gtest.h>

#include <string>

#include "../support/station_run.h"

namespace kite::testing {
namespace {

bool HasRow(const ScreenRun& run, const std::string& text) {
  for (const std::string& r : run.rows)
    if (r.find(text) != std::string::npos) return true;
  return false;
}

TEST(OverlaysEndToEnd, DigisOverlayAddedToTheTable) {
  StationRunSetup s;
  s.replay.clear();
  s.exit_after = 8;
  ScreenRun run = RunStation("<wait 3>MOD<wait 1>A<wait 2>", s);
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(HasRow(run, "SMPDIG1")) << "the sample digipeaters are labelled";
  EXPECT_TRUE(HasRow(run, "SMPDIG2"));
  EXPECT_GT(run.Count(0, 0, 639, 300, 15), 300) << "their fixed PHG circles";
}

TEST(OverlaysEndToEnd, GridSquares) {
  StationRunSetup s;
  s.replay.clear();
  s.exit_after = 8;
  ScreenRun run = RunStation("<wait 3>MPG<wait 2>", s);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.Row(4).substr(1, 9), "GS FM19ma");
  EXPECT_GT(run.Count(0, 40, 639, 300, 1), 300) << "grid-square lines";
}

// The grid is drawn at once when enabled, over the map in view.
TEST(OverlaysEndToEnd, CapGridEnabled) {
  StationRunSetup s;
  s.replay.clear();
  s.exit_after = 8;
  ScreenRun run = RunStation("<wait 3>MPCE<wait 2>", s);
  ASSERT_EQ(run.status, 0);
  EXPECT_GT(run.Count(0, 40, 639, 300, 14), 2000) << "CAP grid lines every eighth of a degree";
}

TEST(OverlaysEndToEnd, WindFieldFromTheWxMenu) {
  StationRunSetup s;
  s.exit_after = 30;
  // The page-test stations include weather stations; they are heard from 8 s on.
  ScreenRun run = RunStation("<wait 20>WDW<wait 2>", s);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.ColourAt(20, 15), 9) << "a dot at the first grid point";
  EXPECT_EQ(run.ColourAt(620, 303), 9) << "and at the last";
}

}  // namespace
}  // namespace kite::testing
