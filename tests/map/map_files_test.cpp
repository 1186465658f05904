// Map lists and map files read from a temporary installation tree: the list default, the map
// choice, the three slots, the three body formats and the limits of the tables.
#include "map/map_files.h"

#include <gtest/gtest.h>

#include <string>

#include "../persist/temp_tree.h"
#include "map/map_lists.h"
#include "platform/devices.h"
#include "station/errors.h"
#include "station/world.h"

namespace kite::map {
namespace {

struct MapTree : ::testing::Test {
  testing::TempTree tree;
  station::World w{platform::HeadlessDevices({2026, 1, 1, 12, 0, 0})};
  MapTree() { w.DataDir = tree.root(); }
  void List(const std::string& ext, const std::string& body) {
    tree.Write("MAPLISTS/MAPLIST." + ext, body);
  }
};

const char* kHead =
    "40.5, centre latitude as shipped   DEFAULT\r\n"
    "75.25, west\r\n"
    "100, range\r\n"
    "0\r\n"
    "any note\r\n"
    "* BEGIN *\r\n";

TEST_F(MapTree, FirstStartTakesTheListDefaultRoundedToAPowerOfTwo) {
  List("TST",
       std::string(kHead) + "BIG,40,75,2000\r\n* note,1,1,1\r\n SMALL,1,1,1\r\nMID,40,75,300\r\n");
  w.settings.MapListName = "TST";
  ASSERT_EQ(LoadMapList(w), ListLoad::kLoaded);
  EXPECT_FLOAT_EQ(w.map.CenterLat, 40.5f);
  EXPECT_FLOAT_EQ(w.map.CenterLon, 75.25f);
  EXPECT_FLOAT_EQ(w.map.ViewRange, 64);  // 100 rounds down to 64
  EXPECT_FLOAT_EQ(w.map.DetailRange, 64);
  EXPECT_TRUE(w.maps.FirstRunHint);
  // Notes (leading blank or "*") take no entry.
  ASSERT_EQ(w.maps.MapCount, 2);
  EXPECT_EQ(w.maps.MapName[2].Trimmed(), "MID");
}

TEST_F(MapTree, MissingListFallsBackToUsaOrEndsOnTheFirstStart) {
  w.settings.MapListName = "ZZZ";
  w.map.CenterLat = 39;
  EXPECT_EQ(LoadMapList(w), ListLoad::kNotFound);
  EXPECT_EQ(w.settings.MapListName, "USA");
  w.map.CenterLat = 0;
  w.map.CenterLon = 0;
  w.settings.MapListName = "ZZZ";
  EXPECT_THROW(LoadMapList(w), station::QuitProgram);
  EXPECT_NE(w.screen().TextDump().find("Can't run without MAPLIST.ZZZ!"), std::string::npos);
}

TEST(MapChoice, StrictComparisonLastQualifyingWinsAndTheLockHolds) {
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  auto& m = w.maps;
  auto add = [&](int i, float size) {
    m.MapName[i] = "M" + std::to_string(i);
    m.MapLat[i] = 40;
    m.MapLon[i] = 75;
    m.MapSize[i] = size;
  };
  add(1, 1000), add(2, 100), add(3, 64);
  m.MapCount = 3;
  w.map.CenterLat = 40, w.map.CenterLon = 75, w.map.ViewRange = 64;
  ChooseMap(w);
  EXPECT_EQ(m.CurrentMap, 2);  // size 64 at range 64 does not qualify
  EXPECT_EQ(m.AlternateMap, 1);
  // Small to large: the largest covering map is last and wins.
  add(1, 64), add(2, 100), add(3, 1000);
  ChooseMap(w);
  EXPECT_EQ(m.CurrentMap, 3);
  // Locked, panning far away keeps the map.
  m.MapLock = 2;
  w.map.CenterLon = 120;
  ChooseMap(w);
  EXPECT_EQ(m.CurrentMap, 2);
  m.MapLock = -1;
  ChooseMap(w);
  EXPECT_EQ(m.CurrentMap, 1);  // out there nothing covers the view: the first entry stands in
}

TEST(MapChoice, RegionsOfTheRegionalLists) {
  struct Case {
    float lat, lon;
    const char* region;
  } cases[] = {{30, 84, "SE"},  {42.4f, 71.1f, "NEA"}, {39, 77, "EAS"}, {41, 87, "MID"},
               {39, 97, "CEN"}, {37, 115, "WES"},      {45, 118, "NW"}};
  for (const auto& c : cases) EXPECT_EQ(RegionOf(c.lat, c.lon), c.region) << c.lat << "," << c.lon;
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.map.CursorLat = 30, w.map.CursorLon = 84;
  RegionalHint(w);
  EXPECT_EQ(w.maps.RegionHint, "Below 32mi, Consider M-C-C to .SE");
}

TEST(MapFile, NameRule) {
  EXPECT_EQ(MapFileName("MD   "), "MAPS\\MD.MAP");
  EXPECT_EQ(MapFileName("AB.TXT"), "MAPS\\AB.TXT");
  EXPECT_EQ(MapFileName("A.B"),
            "MAPS\\A.B.MAP");  // a "." before the third character is no extension
  EXPECT_EQ(MapFileName("C:X"), "C:X.MAP");
  EXPECT_EQ(MapFileName("..\\X.MAP"), "..\\X.MAP");
}

std::string Header(const std::string& format) {
  return "40\r\n75\r\n100\r\n0\r\n0\r\n0\r\n0\r\n" + format + "\r\n";
}

TEST(MapFile, CompressedGroupAndPlainRecordInBothScreenModes) {
  MapSlot s;
  // Codes 91, 64, 67: x = 91 x 16 + 5 - 432, y = 64 x 8 + 0 - 216.
  ASSERT_TRUE(
      ParseMapText(Header("Compressed") + " 0,0\r\n3\r\n[@C\r\n 0,-1\r\n0\r\nTOWN,40,75,10\r\n", 1,
                   s)
          .ok);
  ASSERT_EQ(s.PointCount, 2);
  EXPECT_EQ(s.Points[1].X, 0);
  EXPECT_EQ(s.Points[1].Y, 3);
  EXPECT_EQ(s.Points[2].X, 1029);
  EXPECT_EQ(s.Points[2].Y, 296);
  EXPECT_EQ(s.LabelCount, 1);
  EXPECT_EQ(s.Labels[1].Text.Trimmed(), "TOWN");
  EXPECT_FLOAT_EQ(s.Labels[1].Range, 10);
  // In a 200-line mode the plain record 125, 40.6 stores y = 23.
  MapSlot p;
  ASSERT_TRUE(
      ParseMapText(Header("plain") + "0, 0\r\n6\r\n125, 40.6\r\n0, -1\r\n0\r\n", 4.0f / 7, p).ok);
  EXPECT_EQ(p.Points[1].Y, 6);
  EXPECT_EQ(p.Points[2].X, 125);
  EXPECT_EQ(p.Points[2].Y, 23);
  // LineFormat: a polyline a line, groups of three characters after the code.
  MapSlot l;
  ASSERT_TRUE(
      ParseMapText(Header("LineFormat") + "3,[@C[@C\r\n-1\r\n\"MD_Anne Arundel\",39,76.6,30\r\n", 1,
                   l)
          .ok);
  EXPECT_EQ(l.PointCount, 3);
  EXPECT_EQ(l.Labels[1].Text.Trimmed(), "MD_Anne Arun");
}

// Line 4 names the colour of the map's place labels; a bare number there, as in maps that leave
// the line unused, gives none.
TEST(MapFile, TheFourthLineMayGiveThePlaceLabelColour) {
  struct Case {
    const char* line4;
    int colour;
  } cases[] = {
      {"7,label colour", 7},   {"15, label colour", 15}, {"0", 0}, {"7", 0}, {"16,label colour", 0},
      {"2.5,label colour", 0}, {"-3,label colour", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line4);
    MapSlot s;
    s.LabelColour = 9;  // a slot reused for another map forgets the colour of the last
    std::string text = "40\r\n75\r\n100\r\n" + std::string(c.line4) +
                       "\r\n0\r\n0\r\n0\r\nLineFormat\r\n3,[@C[@C\r\n-1\r\nTOWN,40,75,10\r\n";
    ASSERT_TRUE(ParseMapText(text, 1, s).ok);
    EXPECT_EQ(s.LabelColour, c.colour);
    EXPECT_EQ(s.LabelCount, 1);
  }
}

TEST(MapFile, FilesBeyondTheTablesAreRefusedWhole) {
  std::string body = Header("plain") + "0,0\r\n3\r\n";
  for (int i = 1; i <= 3000; ++i) body += std::to_string(i) + ",1\r\n";
  MapSlot s;
  MapParse r = ParseMapText(body, 1, s);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("3000"), std::string::npos);
  std::string labels = Header("plain") + "0,-1\r\n0\r\n";
  for (int i = 1; i <= 211; ++i) labels += "L,1,1,1\r\n";
  EXPECT_FALSE(ParseMapText(labels, 1, s).ok);
  EXPECT_FALSE(ParseMapText(Header("plain") + "40000,1\r\n", 1, s).ok);
  EXPECT_FALSE(ParseMapText("40\r\n75\r\n0\r\n0\r\n0\r\n0\r\n0\r\nplain\r\n", 1, s).ok);
}

TEST_F(MapTree, FourthMapReplacesTheLeastDrawnAndLoadedMapsAreNotRead) {
  for (const char* n : {"A", "B", "C", "D"})
    tree.Write(std::string("MAPS/") + n + ".MAP", Header("plain") + "0,0\r\n3\r\n1,1\r\n2,2\r\n");
  ASSERT_EQ(LoadMap(w, "A"), MapLoad::kLoaded);
  ASSERT_EQ(LoadMap(w, "B"), MapLoad::kLoaded);
  ASSERT_EQ(LoadMap(w, "C"), MapLoad::kLoaded);
  w.maps.Slot[0].SlotUse = 5;
  w.maps.Slot[1].SlotUse = 2;
  w.maps.Slot[2].SlotUse = 7;
  EXPECT_EQ(FindLoadedMap(w, "B  "), 1);
  ASSERT_EQ(LoadMap(w, "D"), MapLoad::kLoaded);
  EXPECT_EQ(w.maps.CurrentSlot, 1);
  EXPECT_EQ(w.maps.Slot[1].SlotMapName, "D");
  EXPECT_EQ(FindLoadedMap(w, "B"), -1);
  EXPECT_FLOAT_EQ(w.maps.Slot[0].SlotUse, 1);
  EXPECT_EQ(LoadMap(w, "NONE"), MapLoad::kNotFound);
}

TEST_F(MapTree, AFullListStopsAtTheTableWithItsMessage) {
  std::string body = kHead;
  for (int i = 1; i <= 175; ++i) body += "M" + std::to_string(i) + ",40,75,100\r\n";
  List("TST", body);
  w.settings.MapListName = "TST";
  w.map.CenterLat = 39;
  double before = w.clock().Elapsed();
  ASSERT_EQ(LoadMapList(w), ListLoad::kLoaded);
  EXPECT_EQ(w.maps.MapCount, MaxMaps);
  EXPECT_EQ(w.screen().RowText(12).substr(24, 28), "Too many MAPS in MAPLIST.map");
  EXPECT_GE(w.clock().Elapsed() - before, 4.0);
  // A configured view stays; the list only offers its default.
  EXPECT_FLOAT_EQ(w.map.CenterLat, 39);
}

TEST_F(MapTree, AMissingMapKeepsTheFirstSlotOrEndsWhenNoneWasEverLoaded) {
  tree.Write("MAPS/A.MAP", Header("plain") + "0,0\r\n3\r\n1,1\r\n2,2\r\n");
  auto& m = w.maps;
  m.MapName[1] = "A";
  m.MapName[2] = "GONE";
  m.MapCount = 2;
  m.CurrentMap = 2;
  EXPECT_THROW(SelectMap(w), station::QuitProgram);
  EXPECT_NE(w.screen().TextDump().find("Can't find MAPS!  Did you use PKUNZIP -d"),
            std::string::npos);
  m.CurrentMap = 1;
  SelectMap(w);
  EXPECT_EQ(m.CurrentSlot, 0);
  m.CurrentMap = 2;
  SelectMap(w);
  EXPECT_EQ(m.CurrentSlot, 0);
  // A file the tables cannot hold is refused and the slots stay as they were.
  std::string big = Header("plain") + "0,-1\r\n0\r\n";
  for (int i = 0; i < 211; ++i) big += "L,1,1,1\r\n";
  tree.Write("MAPS/BIG.MAP", big);
  EXPECT_EQ(LoadMap(w, "BIG"), MapLoad::kRefused);
  EXPECT_NE(w.screen().TextDump().find("NOT LOADED: more than 210 labels"), std::string::npos);
  EXPECT_EQ(FindLoadedMap(w, "BIG"), -1);
  EXPECT_EQ(FindLoadedMap(w, "A"), 0);
}

}  // namespace
}  // namespace kite::map
