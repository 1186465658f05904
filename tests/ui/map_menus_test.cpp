// The MAPS, FEATURES and CALLSIGN FORMATS menus driven by keys: the switches they set and the
// action codes they leave.
#include <gtest/gtest.h>

#include <string>

#include "../persist/temp_tree.h"
#include "../support/recording_keys.h"
#include "platform/devices.h"
#include "platform/keyboard.h"
#include "station/world.h"
#include "ui/menus/maps.h"

namespace kite::ui {
namespace {

struct MenuCase {
  const char* name;
  const char* keys;
  int action;
  int map::MapFilesState::*feature;  // the switch the keys change, or null
  int after;
};

class MapMenus : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MapMenus, SetTheirSwitchAndLeaveTheirAction) {
  const MenuCase& c = GetParam();
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.maps.FeatureDim = 0;
  testing::UseKeys(w, c.keys);
  EXPECT_EQ(MapsMenu(w), c.action);
  if (c.feature) {
    EXPECT_EQ(w.maps.*c.feature, c.after);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MapMenus,
    ::testing::Values(
        MenuCase{"Water", "FW", 1, &map::MapFilesState::FeatureWater, 0},
        MenuCase{"Roads", "FR", 1, &map::MapFilesState::FeatureRoads, 0},
        MenuCase{"Borders", "FB", 1, &map::MapFilesState::FeatureBorders, 0},
        MenuCase{"Rail", "F*", 1, &map::MapFilesState::FeatureRail, 0},
        MenuCase{"DimOn", "FD", 1, &map::MapFilesState::FeatureDim, -1},
        MenuCase{"HeadingsOffRedraws", "FH", 1, &map::MapFilesState::FeatureHeadings, 0},
        MenuCase{"AllOffDropsWaterAndRoads", "FA", 1, &map::MapFilesState::FeatureWater, 0},
        MenuCase{"LabelColour", "FL5<Enter>", 3, &map::MapFilesState::LabelColor, 5},
        MenuCase{"CallsNone", "FCN", 1, &map::MapFilesState::FeatureCalls, 0},
        MenuCase{"CallsTemps", "FCT", 2, &map::MapFilesState::FeatureCalls, -1},
        MenuCase{"BordersOfAllMaps", "PB", 6, nullptr, 0},
        MenuCase{"MapOverlaps", "SM", 6, nullptr, 0},
        MenuCase{"Alternate", "SA", 7, &map::MapFilesState::RedrawMode, 99},
        MenuCase{"Traffic", "PT", 10, nullptr, 0}, MenuCase{"ZoomOut", "U", 4, nullptr, 0},
        MenuCase{"Nothing", "<Enter>", 0, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapMenusMore, LockPanAndTheListName) {
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.maps.CurrentMap = 4;
  w.map.CenterLat = 40, w.map.CenterLon = 75, w.map.ViewRange = 60;
  testing::UseKeys(w, "LL<Right><Up>CCnea<Enter>");
  EXPECT_EQ(MapsMenu(w), 0);
  EXPECT_EQ(w.maps.MapLock, 4);
  EXPECT_EQ(MapsMenu(w), 0);
  EXPECT_EQ(w.maps.MapLock, -1);
  EXPECT_EQ(MapsMenu(w), 4);
  EXPECT_FLOAT_EQ(w.map.CenterLon, 73);
  EXPECT_EQ(w.keys.QueuedKey, platform::ExtendedKey(platform::scan::kHome));
  EXPECT_EQ(MapsMenu(w), 4);
  EXPECT_FLOAT_EQ(w.map.CenterLat, 41);
  EXPECT_EQ(MapsMenu(w), 9);
  EXPECT_EQ(w.settings.MapListName, "NEA");
  EXPECT_FLOAT_EQ(w.settings.LabelFormat, 9);
}

TEST(MapMenusMore, ListsTheMapListsOfTheTree) {
  testing::TempTree tree;
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.DataDir = tree.root();
  auto& keys = testing::UseKeys(w, "CL<Enter>");
  MapsMenu(w);
  // Shown while the listing waits for its key.
  std::string shown;
  for (int row = 1; row <= 10; ++row) shown += keys.RowAt(2, row);
  EXPECT_NE(shown.find("MAPLIST.USA"), std::string::npos);
  EXPECT_NE(shown.find("MAPLIST.WLD"), std::string::npos);
}

}  // namespace
}  // namespace kite::ui
