// The MAPS, FEATURES and CALLSIGN FORMATS menus driven by keys: the switches they set and the
// action codes they leave.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../persist/temp_tree.h"
#include "../support/recording_keys.h"
#include "map/map_draw.h"
#include "platform/devices.h"
#include "platform/keyboard.h"
#include "station/world.h"
#include "ui/menus/maps.h"

namespace kite::ui {
namespace {

// MapsMenu takes its keys from a script, changes switches in the World and returns an action code
// for its caller to carry out. The table checks one short key path per case, each on a new World,
// and the tests after it cover what the table can't: several menu calls in a row, a listing that
// waits for a key, and an action passed on to MapAction. Except in that last test, the returned
// action is only compared, not carried out.
struct MenuCase {
  const char* name;
  const char* keys;
  int action;
  // A pointer to an int member lets one test body check any of these switches; with null, the
  // value in after is ignored.
  int map::MapFilesState::*feature;  // the switch the keys change, or null
  int after;
};
// A case prints as its name, in a failure and in the test listing.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MapMenus : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MapMenus, SetTheirSwitchAndLeaveTheirAction) {
  const MenuCase& c = GetParam();
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  // Starts the dimming from off, so that FD has to turn it to -1.
  w.maps.FeatureDim = 0;
  testing::UseKeys(w, c.keys);
  EXPECT_EQ(MapsMenu(w), c.action);
  if (c.feature) {
    EXPECT_EQ(w.maps.*c.feature, c.after);
  }
}

// A switch reads 0 when off and -1 when on, while LabelColor and RedrawMode hold plain numbers
// such as 5 and 99. Related keys can leave different actions: FCN returns 1 but FCT returns 2.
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

// One script serves five menu calls, each taking only the keys it needs, so the calls must stay in
// this order: lock, unlock, pan right, pan up, list name.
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
  // West is positive, so a pan to the right lowers the longitude, here from 75 to 73.
  EXPECT_FLOAT_EQ(w.map.CenterLon, 73);
  // The pan only moves the centre and queues <Home> for the dispatcher; no dispatcher runs here,
  // so the key stays queued.
  EXPECT_EQ(w.keys.QueuedKey, platform::ExtendedKey(platform::scan::kHome));
  EXPECT_EQ(MapsMenu(w), 4);
  EXPECT_FLOAT_EQ(w.map.CenterLat, 41);
  EXPECT_EQ(MapsMenu(w), 9);
  // The name was typed in small letters and is stored in capitals.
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
  // Index 2 is the <Enter> that the listing waits for, counting C as 0 and L as 1. The screen has
  // to be read as it was at that key, not after the menu returned.
  for (int row = 1; row <= 10; ++row) shown += keys.RowAt(2, row);
  EXPECT_NE(shown.find("MAPLIST.USA"), std::string::npos);
  EXPECT_NE(shown.find("MAPLIST.WLD"), std::string::npos);
}

TEST(MapMenusMore, AlternateMapIsDrawnOverTheCurrentOne) {
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  auto& m = w.maps;
  // Two maps in memory, each a line across the view in its own colour.
  const char* names[] = {"", "BIG", "SMALL"};
  // Map i goes into slot i - 1. BIG lies at 40.2N and SMALL at 40.4N, so their lines do not cover
  // each other. At 100 units per degree, 200 units are 2 degrees, which takes a line from 76W to
  // about 74W, across the centre at 75W.
  for (int i = 1; i <= 2; ++i) {
    m.MapName[i] = names[i];
    m.MapLat[i] = 40, m.MapLon[i] = 75, m.MapSize[i] = i == 1 ? 1000 : 100;
    map::MapSlot& s = m.Slot[i - 1];
    s.SlotMapName = names[i];
    s.OriginLat = 40 + 0.2f * i, s.OriginLon = 76, s.UnitsPerDegree = 100;
    // The first point carries the colour of the line that follows: 6 for BIG, 3 for SMALL.
    s.Points[1] = {0, static_cast<std::int16_t>(i == 1 ? 6 : 3)};
    s.Points[2] = {1, 0};
    s.Points[3] = {200, 0};
    s.PointCount = 3;
  }
  m.MapCount = 2;
  // Slots 0 and 1 are filled by hand, so the loader's own state is set to match them.
  m.NextSlot = 2;
  m.EverLoaded = true;
  w.map.CenterLat = 40, w.map.CenterLon = 75, w.map.ViewRange = 64;
  // This first redraw picks the smaller map as current and the larger as alternate; SA relies on
  // that choice.
  map::RedrawMap(w);
  ASSERT_EQ(m.CurrentMap, 2);
  ASSERT_EQ(m.AlternateMap, 1);
  testing::UseKeys(w, "SA");
  int action = MapsMenu(w);
  EXPECT_EQ(action, 7);
  // The menu only returns the code; the alternate map is drawn here.
  MapAction(w, action);
  EXPECT_EQ(m.CurrentMap, 1);
  // Switching to the alternate map does not lock it.
  EXPECT_EQ(m.MapLock, -1);
  // Colour 3 can come only from SMALL's line and colour 6 from BIG's, so both counts together show
  // one map drawn over the other.
  int water = 0, borders = 0;
  const auto& fb = w.screen().visible();
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x) water += fb.at(x, y) == 3, borders += fb.at(x, y) == 6;
  EXPECT_GT(water, 100);  // the current map stays under the alternate one
  EXPECT_GT(borders, 100);
}

}  // namespace
}  // namespace kite::ui
