// Whole-program snapshots of the shipped maps: the start view and views of the world, a state,
// a county and countries, each read back from the PNG for coastline, border and label colours,
// from the text rows for the place names, and the map the station chooses for the view.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../persist/temp_tree.h"
#include "../support/png_colours.h"
#include "../support/process.h"
#include "map/map_lists.h"
#include "map/png_golden.h"
#include "persist/config.h"
#include "platform/devices.h"
#include "platform/screen.h"
#include "station/time_stamps.h"
#include "station/world.h"

namespace kite::map {
namespace {

using testing::ColourCounts;

// The colour the shipped maps give their place labels.
constexpr int kPlaceLabelColour = 7;

struct View {
  const char* name;
  bool configured;
  float lat, lon, range;
  bool borders;  // country or state borders expected on screen
  bool coast;
  const char* list;
  const char* map;                 // the map the station chooses for the view
  std::vector<const char*> names;  // place names the screen shows, in the place-label colour
};
// Keeps the case names in failure messages instead of the bytes of the struct.
void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

class MapSnapshot : public ::testing::TestWithParam<View> {};

TEST_P(MapSnapshot, ShowsTheChosenMapWithCoastBordersAndPlaceNames) {
  const View& v = GetParam();
  testing::TempTree tree;
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.DataDir = tree.root();
  w.settings.MapListName = v.list;
  if (v.configured) {
    w.map.CenterLat = v.lat;
    w.map.CenterLon = v.lon;
    w.map.ViewRange = v.range;
    station::RebuildTimeStamps(w);
    w.stations.record[0] = "N0CALL   >0100000z3859.11N/07629.11W-";
    w.status.line[0] = w.stations.record[0].Cols(1, 10) + w.time.LocalStamp;
    std::ofstream(tree.path("CFIG860.KIT"), std::ios::binary) << persist::ConfigText(w);
  } else {
    w.map.CenterLat = 38.98f;  // where a first run starts
    w.map.CenterLon = 76.48f;
    w.map.ViewRange = 1;
  }
  // The map the list gives the view.
  ASSERT_EQ(LoadMapList(w), ListLoad::kLoaded);
  ChooseMap(w);
  EXPECT_EQ(w.maps.MapName[w.maps.CurrentMap].Trimmed(), v.map);

  tree.Write("quiet.txt", "~ no traffic\r\n");
  std::string png = tree.path(std::string(v.name) + ".png");
  std::string txt = tree.path(std::string(v.name) + ".txt");
  int rc = testing::Run({KITE_BINARY, "--data", tree.root(), "--headless", "--tnc",
                         "file:" + tree.path("quiet.txt"), "--clock", "2026-01-01T12:00:00",
                         "--exit-after", "1", "--snapshot", png, "--dump-screen", txt});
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

  std::vector<std::string> rows;
  std::istringstream lines(testing::ReadFile(txt));
  for (std::string l; std::getline(lines, l);) rows.push_back(l);
  ASSERT_FALSE(rows.empty());
  std::string all;
  for (const auto& r : rows) all += r + "\n";
  // A state's label is its name: a label read as a minor one would show only "STATE".
  EXPECT_EQ(all.find("STATE"), std::string::npos) << all;
  testing::RgbImage snap = testing::ReadPngRgb(png);
  ASSERT_TRUE(snap.ok);
  const int cell = snap.height / static_cast<int>(rows.size());
  for (const char* name : v.names) {
    SCOPED_TRACE(name);
    int row = -1;
    std::size_t col = std::string::npos;
    for (int r = 0; r < static_cast<int>(rows.size()) && col == std::string::npos; ++r)
      if ((col = rows[r].find(name)) != std::string::npos) row = r;
    ASSERT_NE(col, std::string::npos) << "not on the screen:\n" << all;
    // The glyphs of the name are drawn in the place-label colour.
    std::map<std::uint32_t, int> ink;
    for (int y = row * cell; y < (row + 1) * cell; ++y)
      for (int x = static_cast<int>(col) * 8; x < static_cast<int>(col + strlen(name)) * 8; ++x) {
        const std::uint8_t* p = &snap.rgb[(static_cast<std::size_t>(y) * snap.width + x) * 3];
        std::uint32_t c = (p[0] << 16) | (p[1] << 8) | p[2];
        if (c != platform::kPalette[0]) ++ink[c];
      }
    EXPECT_GT(ink[platform::kPalette[kPlaceLabelColour]], 10);
    EXPECT_EQ(ink[platform::kPalette[1]], 0) << "dark blue on black";
  }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedMaps, MapSnapshot,
    ::testing::Values(
        View{"start_view", false, 38.98f, 76.48f, 1, false, true, "USA", "ANNAPOLS", {"Annapolis"}},
        View{"world_8192", true, 30, 0, 8192, true, true, "USA", "WORLD", {}},
        // The default view of the USA list: the state's map, not its region's.
        View{"usa_default_64",
             true,
             42.35f,
             71.1f,
             64,
             true,
             true,
             "USA",
             "ST_MA",
             {"Boston", "MASS."}},
        View{"state_64",
             true,
             39.0f,
             76.8f,
             64,
             true,
             true,
             "USA",
             "ST_MD",
             {"Baltimore", "MARYLAND"}},
        View{"county_16", true, 42.3f, 71.3f, 16, true, true, "USA", "ST_MA", {"Boston"}},
        View{"boston_16",
             true,
             42.35f,
             71.1f,
             16,
             true,
             true,
             "USA",
             "BOSTON",
             {"Boston", "Waltham"}},
        View{"europe_country_128", true, 53.0f, -8.5f, 128, true, true, "EUR", "C276", {"Bremen"}},
        // Ireland beyond its own map's view and from twice its size: maps of about a
        // country's detail, not the continent's.
        View{"ireland_128", true, 52.5f, 8.5f, 128, false, true, "EUR", "C826", {"Cork", "Dublin"}},
        View{"ireland_256", true, 53.4f, 8.2f, 256, false, true, "EUR", "RN54W7", {"Dublin"}},
        // A large country from twice its size.
        View{"germany_578",
             true,
             51.0f,
             -10.4f,
             578,
             true,
             true,
             "EUR",
             "QN51E15",
             {"Berlin", "Hamburg"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kite::map
