// The map redraw on the headless screen: the resolution limit, feature filtering, the label
// range rule with the detail range, embedded-symbol labels and a key that ends a slow redraw.
#include "map/map_draw.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/recording_keys.h"
#include "map/map_files.h"
#include "map/map_lists.h"
#include "platform/devices.h"
#include "station/world.h"

namespace kite::map {
namespace {

struct Drawn : ::testing::Test {
  station::World w{platform::HeadlessDevices({2026, 1, 1, 12, 0, 0})};
  // One slot with a horizontal line across the centre of the view (code given) and one label.
  void Slot(float units, int code, const std::string& label, float range) {
    auto& m = w.maps;
    MapSlot& s = m.Slot[0];
    s.SlotMapName = "T";
    s.OriginLat = 40;
    s.OriginLon = 76;
    s.UnitsPerDegree = units;
    s.Points[1] = {0, static_cast<std::int16_t>(code)};
    s.Points[2] = {1, 0};
    s.Points[3] = {static_cast<std::int16_t>(2 * units), 0};
    s.PointCount = 3;
    s.Labels[1].Text = label;
    s.Labels[1].Lat = 40;
    s.Labels[1].Lon = 75;
    s.Labels[1].Range = range;
    s.LabelCount = 1;
    m.CurrentSlot = 0;
    w.map.CenterLat = 40;
    w.map.CenterLon = 75;
  }
  int CountColour(int colour) {
    int n = 0;
    const auto& fb = w.screen().visible();
    for (int y = 0; y < fb.height; ++y)
      for (int x = 0; x < fb.width; ++x) n += fb.at(x, y) == colour;
    return n;
  }
  void Lines(float range) {
    w.map.ViewRange = range;
    w.map.DetailRange = range;
    PltLines(w);
  }
};

TEST_F(Drawn, MapOf600UnitsIsNotDrawnBelowRange1_5) {
  Slot(600, 3, "X", 0);
  Lines(1.5f);
  EXPECT_GT(CountColour(3), 100);
  Lines(1.4f);
  EXPECT_EQ(CountColour(3), 0);
}

TEST_F(Drawn, CalibrationShiftsMoveTheMap) {
  Slot(1000, 3, "X", 0);
  Lines(1);
  auto row_has = [&](int y) {
    for (int x = 0; x < 640; ++x)
      if (w.screen().PixelAt(x, y) == 3) return true;
    return false;
  };
  EXPECT_TRUE(row_has(175));
  w.settings.MapShiftLat = 1200;  // 1/100 degree north: 100 pixels up at range 1
  Lines(1);
  EXPECT_FALSE(row_has(175));
  EXPECT_TRUE(row_has(75));
}

TEST_F(Drawn, FeatureSwitchesHideTheirCodesAndDottedCodesTurnGrey) {
  struct Case {
    int code;
    int MapFilesState::*feature;
    int colour_on;
  } cases[] = {{3, &MapFilesState::FeatureWater, 3},
               {6, &MapFilesState::FeatureBorders, 6},
               {4, &MapFilesState::FeatureRoads, 4},
               {12, &MapFilesState::FeatureRoads, 7}};  // undimmed 12 is dotted, in grey
  for (const auto& c : cases) {
    Slot(100, c.code, "X", 0);
    w.maps.FeatureDim = c.code == 12 ? 0 : -1;
    Lines(64);
    int shown = CountColour(c.code == 12 ? 7 : c.colour_on);
    EXPECT_GT(shown, 100) << "code " << c.code;
    w.maps.*c.feature = 0;
    Lines(64);
    EXPECT_EQ(CountColour(c.code == 12 ? 7 : c.colour_on), 0) << "code " << c.code;
    w.maps.*c.feature = -1;
  }
  // Code 12 dimmed is colour 4, solid.
  Slot(100, 12, "X", 0);
  w.maps.FeatureDim = -1;
  Lines(64);
  EXPECT_GT(CountColour(4), 100);
}

TEST_F(Drawn, LabelRangeFollowsTheDetailRange) {
  Slot(100, 3, "Town", 10);
  auto shown = [&](float view, float detail) {
    w.screen().Clear();
    w.map.ViewRange = view;
    w.map.DetailRange = detail;
    PlotLabels(w);
    return w.screen().TextDump().find("Town") != std::string::npos;
  };
  EXPECT_TRUE(shown(64, 10));   // range 10 shows while the detail range is at most 10
  EXPECT_FALSE(shown(64, 16));  // "]" from 16 ...
  EXPECT_TRUE(shown(64, 8));    // ... to 8 makes it appear
  EXPECT_TRUE(shown(4, 4));
  Slot(100, 3, "MD_Town", 10);  // a minor label needs half the range
  EXPECT_FALSE(shown(64, 8));
  EXPECT_TRUE(shown(64, 5));
  w.maps.LabelColor = 0;
  EXPECT_FALSE(shown(64, 5));
}

// A map that gives its place labels a colour has them drawn in it until the operator picks one;
// minor labels keep theirs, and labels switched off stay off.
TEST_F(Drawn, PlaceLabelsTakeTheMapsColourUntilTheOperatorChoosesOne) {
  Slot(100, 3, "Town", 200);
  w.map.ViewRange = w.map.DetailRange = 64;
  auto colour = [&](const std::string& text) {
    w.screen().Clear();
    PlotLabels(w);
    std::string dump = w.screen().TextDump();
    std::size_t at = dump.find(text);
    if (at == std::string::npos) return -1;
    int cols = 81;  // each text row and its line end
    return w.screen().ColourAt(static_cast<int>(at / cols) + 1, static_cast<int>(at % cols) + 1);
  };
  EXPECT_EQ(colour("Town"), 1);  // a map without a colour: the label colour setting
  w.maps.Slot[0].LabelColour = 7;
  EXPECT_EQ(colour("Town"), 7);
  EXPECT_EQ(PlaceLabelColour(w), 7);
  w.maps.Slot[0].Labels[1].Text = "MA_Town";
  EXPECT_EQ(colour("Town"), 6);
  w.maps.Slot[0].Labels[1].Text = "Town";
  ChooseLabelColour(w, 5);
  EXPECT_EQ(colour("Town"), 5);
  ChooseLabelColour(w, 0);
  EXPECT_EQ(colour("Town"), -1);
  ResetLabelColour(w);
  EXPECT_EQ(colour("Town"), 7);
}

TEST_F(Drawn, AKeyEndsTheLineWalkAndIsKept) {
  Slot(100, 3, "X", 0);
  testing::UseKeys(w, "x");
  Lines(64);
  EXPECT_TRUE(w.maps.RedrawAborted);
  EXPECT_EQ(w.keys.KeyInput, "x");
  EXPECT_EQ(CountColour(3), 0);
}

TEST_F(Drawn, LongLinesTakeTheColourOfTheirKind) {
  w.map.ViewRange = 64;
  std::string text = "123456789W" + std::string(30, 'x');
  dolabels(w, 600, 100, text, 0, 1);
  int row = static_cast<int>((100 + 1) / w.screen().cell_height());
  int col = 600 / 8 - static_cast<int>(text.size());
  EXPECT_EQ(w.screen().ColourAt(row, col), 10);
}

TEST_F(Drawn, BordersOfAllMapsShowBoxesNamesAndTheirTwoLines) {
  Slot(100, 3, "Town", 100);
  auto& m = w.maps;
  auto add = [&](int i, const char* name, float size) {
    m.MapName[i] = name;
    m.MapLat[i] = 40;
    m.MapLon[i] = 75;
    m.MapSize[i] = size;
  };
  add(1, "T", 200), add(2, "MID", 50), add(3, "SMALL", 20);
  m.MapCount = 3;
  m.NextSlot = 1;
  m.EverLoaded = true;
  w.settings.MapListName = "TST";
  w.map.ViewRange = 64;
  StartMapBorders(w);
  EXPECT_FLOAT_EQ(w.map.DetailRange, 32);
  RedrawMap(w);
  std::string text = w.screen().TextDump();
  EXPECT_NE(
      text.find(" Showing BORDERS of all MAPS in MAPLIST.TST file with ranges of about 32mi."),
      std::string::npos);
  EXPECT_NE(
      text.find(" Use SPACE BAR to cancel, ']' to see smaller maps and '[' to see larger maps."),
      std::string::npos);
  EXPECT_EQ(text.find("Town"), std::string::npos);  // no place labels meanwhile
  // The map of size 50 gets a box of colour 9 + 5 and its name; the one of 200, above twice the
  // detail range, only a colour-0 outline; the one below the detail range none.
  EXPECT_GT(CountColour(14), 400);
  EXPECT_NE(text.find("MID"), std::string::npos);
  EXPECT_EQ(text.find("SMALL"), std::string::npos);
  EXPECT_FALSE(MapBordersKey(w, "X"));
  EXPECT_TRUE(MapBordersKey(w, " "));
  EXPECT_FALSE(w.maps.ShowBorders);
  EXPECT_NE(w.screen().TextDump().find("Town"), std::string::npos);
}

TEST_F(Drawn, LockedMapIsFramedAndTheRegionalHintShowsBelow128) {
  Slot(100, 3, "X", 0);
  auto& m = w.maps;
  m.MapName[1] = "T";
  m.MapLat[1] = 40, m.MapLon[1] = 75, m.MapSize[1] = 100;
  m.MapCount = 1;
  m.NextSlot = 1;
  m.EverLoaded = true;
  m.MapLock = 1;
  m.RegionHint = "Below 32mi, Consider M-C-C to .SE";
  w.map.ViewRange = 64;
  RedrawMap(w);
  EXPECT_EQ(w.screen().PixelAt(639, 100), 15);
  EXPECT_NE(w.screen().RowText(w.display.PromptRow - 1).find(m.RegionHint), std::string::npos);
  m.MapLock = -1;
  w.map.ViewRange = 128;
  RedrawMap(w);
  EXPECT_EQ(w.screen().RowText(w.display.PromptRow - 1).find(m.RegionHint), std::string::npos);
}

TEST_F(Drawn, TheRedrawEndsWithTheWaypointLink) {
  Slot(600, 3, "X", 0);
  w.map.ViewRange = 64;
  w.map.DotsOnly = true;
  auto& t = w.stations;
  t.record[1] = "K1AAA     @151200z4000.00N/07512.00W-";
  t.record[2] = "K1AAA-WP  @151200z4000.00N/07448.00W/";
  t.StationCount = 2;
  t.WaypointFrom = 1;
  t.WaypointTo = 2;
  RedrawMap(w);
  EXPECT_EQ(w.screen().visible().at(330, 175), 15) << "the link crosses the centre";
}

}  // namespace
}  // namespace kite::map
