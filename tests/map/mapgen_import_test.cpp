// The import tool end to end: an operator's GeoJSON becomes a map file and a map-list line,
// and the station loads and draws that map. Runs where node is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../persist/temp_tree.h"
#include "../support/process.h"
#include "map/map_draw.h"
#include "map/map_files.h"
#include "map/map_lists.h"
#include "platform/devices.h"
#include "station/world.h"

namespace kite::map {
namespace {

TEST(MapImport, GeoJsonBecomesAMapTheStationDraws) {
  if (!testing::OnPath("node")) GTEST_SKIP() << "node is not installed";
  testing::TempTree tree;
  std::string out = tree.path("list-line.txt"), err = tree.path("err.txt");
  pid_t pid = testing::StartProgram(
      {"node", std::string(KITE_SOURCE_DIR) + "/tools/mapgen/kite-mapgen.js",
       std::string(KITE_SOURCE_DIR) + "/tests/map/fixtures/club_area.geojson", "--name", "club",
       "--code", "kind", "--label", "name", "--range", "range", "--out", tree.path("MAPS")},
      testing::EnvironmentWith({}), out, err);
  ASSERT_EQ(testing::WaitExit(pid, 60), 0) << testing::ReadAll(err);
  std::string line = testing::ReadAll(out);
  ASSERT_EQ(line.rfind("CLUB,", 0), 0u) << line;

  // The printed line goes into a list under "* BEGIN *".
  tree.Write("MAPLISTS/MAPLIST.CLB", "42.37,x\r\n71.25,x\r\n8,x\r\n0\r\n* BEGIN *\r\n" + line);
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.DataDir = tree.root();
  w.settings.MapListName = "CLB";
  ASSERT_EQ(LoadMapList(w), ListLoad::kLoaded);
  RedrawMap(w);
  ASSERT_GE(w.maps.CurrentSlot, 0);
  const MapSlot& s = w.maps.Slot[w.maps.CurrentSlot];
  EXPECT_EQ(s.SlotMapName, "CLUB");
  EXPECT_EQ(s.LabelCount, 3);
  // Codes from the chosen property; a feature whose property is no code takes the default 7.
  std::string codes;
  for (int i = 1; i <= s.PointCount; ++i)
    if (s.Points[i].X == 0) codes += std::to_string(s.Points[i].Y) + " ";
  EXPECT_EQ(codes, "4 3 7 ");
  int road = 0;
  const auto& fb = w.screen().visible();
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x) road += fb.at(x, y) == 4;
  EXPECT_GT(road, 50);
  EXPECT_NE(w.screen().TextDump().find("Club Site"), std::string::npos);
}

TEST(MapImport, RefusesANameThatIsNoMapName) {
  if (!testing::OnPath("node")) GTEST_SKIP() << "node is not installed";
  int rc = testing::Run({"node", std::string(KITE_SOURCE_DIR) + "/tools/mapgen/kite-mapgen.js",
                         std::string(KITE_SOURCE_DIR) + "/tests/map/fixtures/club_area.geojson",
                         "--name", "../../x"});
  EXPECT_EQ(rc, 2);
}

}  // namespace
}  // namespace kite::map
