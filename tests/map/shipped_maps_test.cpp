// The shipped map lists and maps, read as the station reads them: every listed map loads within
// the tables and gives its place labels a colour, no label reads as a bare "STATE", the lists
// run from large maps to small, and every map the station chooses fills the screen of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../persist/temp_tree.h"
#include "map/map_files.h"
#include "map/map_lists.h"
#include "map/projection.h"
#include "map_world.h"
#include "station/basic.h"

namespace kite::map {
namespace {

namespace fs = std::filesystem;

const fs::path& Data() {
  static const fs::path kData = fs::path(KITE_SOURCE_DIR) / "data";
  return kData;
}

// The lists' extensions, read from the shipped tree.
std::vector<std::string> ListNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Data() / "MAPLISTS")) {
    std::string f = e.path().filename().string();
    if (f.rfind("MAPLIST.", 0) == 0) names.push_back(f.substr(8));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Each shipped map, parsed once.
const MapSlot& Loaded(const std::string& name) {
  static std::map<std::string, std::unique_ptr<MapSlot>> maps;
  auto& slot = maps[name];
  if (!slot) {
    slot = std::make_unique<MapSlot>();
    MapParse r = ParseMapText(testing::ReadFile(Data() / "MAPS" / (name + ".MAP")), 1, *slot);
    EXPECT_TRUE(r.ok) << name << ": " << r.error;
  }
  return *slot;
}

class ShippedList : public ::testing::TestWithParam<std::string> {
 protected:
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  void SetUp() override {
    ReadMapListText(w, testing::ReadFile(Data() / "MAPLISTS" / ("MAPLIST." + GetParam())));
    ASSERT_GT(w.maps.MapCount, 1);
  }
};

TEST_P(ShippedList, LoadsFromLargeToSmallWithNamedColouredLabels) {
  const auto& m = w.maps;
  EXPECT_LT(m.MapCount, 168) << "the station warns of a list this long";
  for (int i = 1; i <= m.MapCount; ++i) {
    std::string name = m.MapName[i].Trimmed();
    SCOPED_TRACE(name);
    if (i > 1) {
      EXPECT_LE(m.MapSize[i], m.MapSize[i - 1]) << "larger maps come first";
    }
    const MapSlot& s = Loaded(name);
    EXPECT_EQ(s.LabelColour, 7);
    for (int k = 1; k <= s.LabelCount; ++k) {
      std::string text = s.Labels[k].Text.Trimmed();
      if (station::Ch(text, 3) == '_') {
        EXPECT_NE(station::Mid(text, 4), "STATE") << text;
      }
    }
  }
}

// A list's own view draws a map of its region, not the world that stands in for any view.
TEST_P(ShippedList, TheListsDefaultViewHasAMapOfItsOwn) {
  const auto& m = w.maps;
  testing::SetUpMap(w, m.ListHomeLat, m.ListHomeLon, m.ListHomeRange);
  ChooseMap(w);
  if (m.ListHomeRange < 8192) {
    EXPECT_NE(m.CurrentMap, 1) << m.MapName[m.CurrentMap].Trimmed();
  }
}

// Views at the edges of where each map is chosen, at half its size and nearly its size: the box
// of the map the station chooses there holds the whole screen.
TEST_P(ShippedList, EveryChosenMapFillsTheScreen) {
  const auto& m = w.maps;
  const int count = m.MapCount;
  std::vector<float> lat(count + 1), lon(count + 1), size(count + 1);
  for (int i = 1; i <= count; ++i)
    lat[i] = m.MapLat[i], lon[i] = m.MapLon[i], size[i] = m.MapSize[i];
  int views = 0;
  for (int i = 1; i <= count; ++i) {
    if (size[i] > 8192) continue;  // the world stands in where nothing covers the view
    for (float part : {0.5f, 0.95f}) {
      float range = size[i] * part, reach = (size[i] - range) * 0.99f;
      for (int corner = 0; corner < 5; ++corner) {
        float dy = corner == 0 ? 0 : (corner & 1 ? 1 : -1),
              dx = corner == 0 ? 0 : (corner & 2 ? 1 : -1);
        float clat = lat[i] + dy * reach / 60;
        if (std::fabs(clat) > 80) continue;
        float clon = lon[i] + dx * reach / (45 * std::cos(clat / 57.296f));
        testing::SetUpMap(w, clat, clon, range);
        ChooseMap(w);
        int j = m.CurrentMap;
        if (m.MapSize[j] > 8192) continue;
        std::string chosen = m.MapName[j].Trimmed();
        const MapSlot& s = Loaded(chosen);
        // The box is centred on the list's centre and runs from the origin, its north-west corner.
        float half_lat = s.OriginLat - m.MapLat[j], half_lon = s.OriginLon - m.MapLon[j];
        ++views;
        for (float x : {0.0f, 639.0f})
          for (float y : {0.0f, 349.0f}) {
            float plat, plon;
            ScreenToMap(w, x, y, plat, plon);
            EXPECT_LE(std::fabs(plat - m.MapLat[j]), half_lat)
                << chosen << " at " << clat << "," << clon << " range " << range;
            EXPECT_LE(std::fabs(plon - m.MapLon[j]), half_lon)
                << chosen << " at " << clat << "," << clon << " range " << range;
          }
      }
    }
  }
  EXPECT_GT(views, count);
}

INSTANTIATE_TEST_SUITE_P(Lists, ShippedList, ::testing::ValuesIn(ListNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kite::map
