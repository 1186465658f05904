// The map keys in a headless run of the whole program: a keystroke script against the shipped
// maps, read back from the screen's text dump.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "persist/temp_tree.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace {

// The text rows the station ended on after the keys, trailing blanks removed.
std::vector<std::string> RunKeys(const std::string& keys) {
  kite::testing::TempTree tree;
  kite::testing::WriteStationConfig(tree.root(), "N0CALL    @141000z3900.00N/07700.00W-");
  tree.Write("keys.txt", keys);
  int status = kite::testing::Run({KITE_BINARY, "--headless", "--data", tree.root(), "--clock",
                                   "2024-05-14T10:00:00", "--keys", tree.path("keys.txt"),
                                   "--exit-after", "10", "--dump-screen", tree.path("out.txt")});
  EXPECT_EQ(status, 0);
  std::vector<std::string> rows;
  std::istringstream dump(kite::testing::ReadFile(tree.path("out.txt")));
  for (std::string line; std::getline(dump, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back(line);
  }
  return rows;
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
