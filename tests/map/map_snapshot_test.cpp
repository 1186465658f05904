// Whole-program snapshots of the shipped maps: the start view and views of the world, a state
// and a county, each read back from the PNG for coastline, border and label colours.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "../persist/temp_tree.h"
#include "../support/png_colours.h"
#include "../support/process.h"
#include "persist/config.h"
#include "platform/devices.h"
#include "platform/screen.h"
#include "station/time_stamps.h"
#include "station/world.h"

namespace kite::map {
namespace {

using testing::ColourCounts;

struct View {
  const char* name;
  bool configured;
  float lat, lon, range;
  bool borders;  // country or state borders expected on screen
  bool coast;
  const char* list = "USA";
};
// A case prints as its name, in a failure and in the test listing.
void PrintTo(const View& c, std::ostream* os) { *os << c.name; }

class MapSnapshot : public ::testing::TestWithParam<View> {};

TEST_P(MapSnapshot, ShowsCoastBordersAndLabels) {
  const View& v = GetParam();
  testing::TempTree tree;
  if (v.configured) {
    station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
    w.DataDir = tree.root();
    w.map.CenterLat = v.lat;
    w.map.CenterLon = v.lon;
    w.map.ViewRange = v.range;
    w.settings.MapListName = v.list;
    station::RebuildTimeStamps(w);
    w.stations.record[0] = "N0CALL   >0100000z3859.11N/07629.11W-";
    w.status.line[0] = w.stations.record[0].Cols(1, 10) + w.time.LocalStamp;
    std::ofstream(tree.path("CFIG860.KIT"), std::ios::binary) << persist::ConfigText(w);
  }
  std::string png = tree.path(std::string(v.name) + ".png");
  int rc = testing::Run({KITE_BINARY, "--data", tree.root(), "--headless", "--clock",
                         "2026-01-01T12:00:00", "--exit-after", "1", "--snapshot", png});
  ASSERT_EQ(rc, 0);
  if (const char* keep = std::getenv("KITE_MAP_SNAPSHOTS"))
    std::filesystem::copy_file(png, std::string(keep) + "/" + v.name + ".png",
                               std::filesystem::copy_options::overwrite_existing);
  auto counts = ColourCounts(png);
  if (v.coast) {
    EXPECT_GT(counts[3], 100) << "coastline";
  }
  if (v.borders) {
    EXPECT_GT(counts[6] + counts[7], 100) << "borders";
  }
  EXPECT_GT(counts[1], 20) << "place labels";
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, MapSnapshot,
                         ::testing::Values(View{"start_view", false, 0, 0, 0, false, true},
                                           View{"world_8192", true, 30, 0, 8192, true, true},
                                           View{"state_64", true, 39.0f, 76.8f, 64, true, true},
                                           View{"county_16", true, 42.3f, 71.3f, 16, true, true},
                                           View{"europe_country_128", true, 53.0f, -8.5f, 128, true,
                                                true, "EUR"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kite::map
