// The map keys in a headless run of the whole program: a keystroke script against the shipped
// maps, read back from the screen's text dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/station_run.h"

namespace {

// The text rows the station ended on after the keys, its port hearing nothing.
std::vector<std::string> RunKeys(const std::string& keys) {
  kite::testing::StationRunSetup quiet;
  quiet.replay.clear();
  quiet.exit_after = 10;
  kite::testing::ScreenRun run = kite::testing::RunStation(keys, quiet);
  EXPECT_EQ(run.status, 0);
  return run.rows;
}

TEST(MapKeysEndToEnd, LabelsOffAndAZoomInWithTheRegionalHint) {
  // Centred on 39N 77W with the national list: the cursor stands in the region "EAS".
  std::vector<std::string> rows = RunKeys("<wait 2>Y<PgDn>");
  ASSERT_GE(rows.size(), 43u);
  EXPECT_NE(rows[0].find("Features OFF = L"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[41].rfind(" Below 32mi, Consider M-C-C to .EAS", 0), 0u) << rows[41];
  EXPECT_EQ(rows[0].rfind(" Range  32", 0), 0u) << rows[0];
}

}  // namespace
