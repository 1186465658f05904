// The map's command keys driven through the dispatcher on the shipped maps: the regional
// map-list hint of the zoom keys, the map for the cursor's place, the label switch, the end of
// the borders-of-all-maps display, the map of the help screen and the saved view.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../persist/temp_tree.h"
#include "../support/recording_keys.h"
#include "map/map_lists.h"
#include "map/projection.h"
#include "platform/devices.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "station/world.h"
#include "ui/key_dispatch.h"
#include "ui/prompts.h"

namespace kite::ui {
namespace {

using namespace station;

// Each test drives one World on headless devices: SetUp loads the map list from a temporary tree
// and draws a first map, then the test changes the cursor, view or settings directly and types
// keys to make the program act on them. Type feeds a script to DispatchKey, and the results are
// read from the World's fields and from the text, colours and pixels of its screen. State carries
// over from one Type call to the next, so the order of the steps inside a test matters.
struct MapKeys : ::testing::Test {
  testing::TempTree tree;
  World w{platform::HeadlessDevices({2026, 1, 1, 12, 0, 0})};

  void SetUp() override {
    w.DataDir = tree.root();
    RebuildTimeStamps(w);
    w.screen().SetMode(9);
    // 08448.00W is 84 degrees 48 minutes, and 48/60 is 0.8, so station 0 stands exactly on the
    // centre that View sets next.
    w.stations.record[0] = "N0CALL    @011200z4000.00N/08448.00W-";
    View(40.0f, 84.8f, 32);
    // The list has to be in memory before the first key draws a map; a fatal failure here also
    // keeps the test body from running.
    ASSERT_EQ(map::LoadMapList(w), map::ListLoad::kLoaded);
    Type(" ");  // the map as the space bar draws it
  }
  // Puts the cursor on the centre and makes both ranges equal. West longitudes are positive.
  // Nothing is redrawn until a key is typed.
  void View(float lat, float lon, float range) {
    w.map.CenterLat = w.map.CursorLat = lat;
    w.map.CenterLon = w.map.CursorLon = lon;
    w.map.ViewRange = w.map.DetailRange = range;
  }
  // Runs until the script is used up. A pass that handles no key sleeps 0.05 s so that the clock
  // moves on, and the limit of 1000 passes (at most 50 s of these sleeps) ends a script whose keys
  // are never taken. A key the program queued for itself can still be waiting on return.
  void Type(const std::string& script) {
    testing::UseKeys(w, script);
    for (int pass = 0; pass < 1000 && !KeysExhausted(w); ++pass)
      if (!DispatchKey(w)) w.clock().Sleep(0.05);
  }
  std::string Row(int r) { return RTrim(w.screen().RowText(r)); }
  std::string Chosen() { return w.maps.MapName[w.maps.CurrentMap].Trimmed(); }
  // Reads the map held in the current slot, while Chosen reads the entry picked from the list, so
  // a choice that was never loaded shows as a difference between the two.
  std::string Drawn() { return w.maps.Slot[w.maps.CurrentSlot].SlotMapName; }
  // The text cells of the map screen drawn in a colour.
  int CellsIn(int colour) {
    // Rows and columns count from 1, the string from 0, hence c - 1. Blanks are skipped because a
    // blank cell has a colour too.
    int n = 0;
    for (int r = 1; r <= w.display.PromptRow; ++r)
      for (int c = 1; c <= 80; ++c)
        if (w.screen().RowText(r)[c - 1] != ' ' && w.screen().ColourAt(r, c) == colour) ++n;
    return n;
  }
};

// Stored and shown are separate expectations, because a zoom can leave a hint in RegionHint
// without printing it.
struct HintCase {
  const char* name;
  const char* list;
  float cursor_lat, cursor_lon;
  const char* key;
  const char* hint;  // stored after the key, "" for none
  bool shown;        // on the row above the prompt row after the redraw
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print as raw
// bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class RegionalHintKeys : public MapKeys, public ::testing::WithParamInterface<HintCase> {};

TEST_P(RegionalHintKeys, ComeWithTheZoomKeys) {
  const HintCase& c = GetParam();
  // Only the list's name changes here; the entries loaded by SetUp are not loaded again by this
  // line.
  w.settings.MapListName = c.list;
  w.map.CursorLat = c.cursor_lat;
  w.map.CursorLon = c.cursor_lon;
  Type(c.key);
  // For "MD" the script is empty once the menu has taken its keys, so Type returns with the zoom
  // key still queued. Without this extra dispatch the hint would be checked before the zoom
  // happened.
  if (!w.keys.QueuedKey.empty()) DispatchKey(w);  // a key the MAPS menu put back
  EXPECT_EQ(w.maps.RegionHint, c.hint);
  std::string row = Row(w.display.PromptRow - 1);
  // rfind(..., 0) == 0 means "starts with". An empty hint leaves a prefix of one blank, which
  // would match a row with a left margin, so *c.hint forces that case to false.
  EXPECT_EQ(row.rfind(std::string(" ") + c.hint, 0) == 0 && *c.hint, c.shown) << row;
  if (c.shown) {
    // Column 2 holds the hint's first letter, since column 1 is the leading blank.
    EXPECT_EQ(w.screen().ColourAt(w.display.PromptRow - 1, 2), 15);
  }
}

// The point 33.7N 84.4W gives .SE under the list USA but nothing under SE, its own region, or WLD.
// The key "6" at the same point shows that the zoom key brings the hint, not the place alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, RegionalHintKeys,
    ::testing::Values(HintCase{"ZoomInOnTheNationalList", "USA", 33.7f, 84.4f, "<PgDn>",
                               "Below 32mi, Consider M-C-C to .SE", true},
                      HintCase{"HomeKeepsTheRange", "USA", 33.7f, 84.4f, "<Home>",
                               "Below 32mi, Consider M-C-C to .SE", true},
                      HintCase{"StoredButNotShownFrom128Up", "USA", 33.7f, 84.4f, "<Ctrl-PgUp>",
                               "Below 32mi, Consider M-C-C to .SE", false},
                      HintCase{"ARegionalListOfAnotherRegion", "MID", 42.36f, 71.06f, "<Ctrl-PgDn>",
                               "Below 32mi, Consider M-C-C to .NEA", true},
                      HintCase{"TheMapsMenusDown", "USA", 33.7f, 84.4f, "MD",
                               "Below 32mi, Consider M-C-C to .SE", true},
                      HintCase{"TheListOfTheCursorsOwnRegion", "SE", 33.7f, 84.4f, "<PgDn>", "",
                               false},
                      HintCase{"AListWithoutRegions", "WLD", 33.7f, 84.4f, "<PgDn>", "", false},
                      HintCase{"ACursorStepIsNoZoom", "USA", 33.7f, 84.4f, "6", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// RegionHint outlives a redraw, so the second <Home> has to clear it rather than just not set it;
// the first one makes sure there is something to clear.
TEST_F(MapKeys, AZoomInTheListsOwnRegionDropsAnEarlierHint) {
  w.settings.MapListName = "SE";
  w.map.CursorLat = 42.36f, w.map.CursorLon = 71.06f;
  Type("<Home>");
  ASSERT_EQ(w.maps.RegionHint, "Below 32mi, Consider M-C-C to .NEA");
  w.map.CursorLat = 33.7f, w.map.CursorLon = 84.4f;
  Type("<Home>");
  EXPECT_EQ(w.maps.RegionHint, "");
  EXPECT_EQ(Row(w.display.PromptRow - 1).find("Consider"), std::string::npos);
}

TEST_F(MapKeys, F9DrawsTheMapOfTheCursorsPlaceOverTheSameView) {
  // At 64 the Ohio map covers the view on the border but not one about Indiana's cursor.
  View(40.0f, 84.8f, 64);
  Type("<Home>");
  ASSERT_EQ(Chosen(), "ST_OH");
  w.map.CursorLat = 40.0f, w.map.CursorLon = 85.6f;  // Indiana, on the screen
  Type("<F9>");
  EXPECT_EQ(Chosen(), "ST_IN");
  EXPECT_EQ(Drawn(), "ST_IN");
  EXPECT_FLOAT_EQ(w.map.CenterLat, 40.0f) << "the view stays where it was";
  EXPECT_FLOAT_EQ(w.map.CenterLon, 84.8f);
  EXPECT_FLOAT_EQ(w.map.ViewRange, 64);
  EXPECT_EQ(w.display.DisplayMode, " MP");
  Type("<Home>");
  EXPECT_EQ(Chosen(), "ST_OH") << "the next redraw chooses by the centre again";
}

TEST_F(MapKeys, F9LeavesTheScreenAloneWhenTheMapIsTheSame) {
  struct Case {
    const char* name;
    float lat, lon;
    bool lock;
  };
  for (const Case& c : {Case{"cursor on the same map", 40.1f, 84.6f, false},
                        Case{"locked map", 40.0f, 85.4f, true}}) {
    SCOPED_TRACE(c.name);
    // MapLock holds an index into the map list, with -1 for no lock.
    w.maps.MapLock = c.lock ? w.maps.CurrentMap : -1;
    w.map.CursorLat = c.lat, w.map.CursorLon = c.lon;
    // A redraw would wipe this text, so finding it afterwards shows that none took place. It is
    // printed anew for each case.
    w.screen().PrintAt(10, 30, "untouched", 13);
    Type("<F9>");
    EXPECT_EQ(Chosen(), "ST_OH");
    // Screen column 30 is index 29 of the row, and the word has 9 letters.
    EXPECT_EQ(Row(10).substr(29, 9), "untouched") << "no redraw";
  }
}

// Colour 5 serves as a marker for counting label cells. The switch must remember it, because
// LabelColor itself becomes 0 while the labels are off.
TEST_F(MapKeys, YSwitchesThePlaceLabelsOffAndBackInTheirColour) {
  Type("MFL5<Enter>");
  ASSERT_EQ(w.maps.LabelColor, 5);
  Type(" ");
  int labels = CellsIn(5);
  // Without labels in view the later count of 0 would prove nothing.
  ASSERT_GT(labels, 0) << "the Ohio map has place labels in view";
  Type("Y");
  EXPECT_EQ(w.maps.LabelColor, 0);
  EXPECT_EQ(CellsIn(5), 0);
  EXPECT_EQ(w.display.DisplayMode, " MP") << "redrawn";
  // Index 11 with length 43 covers screen columns 12 to 54.
  EXPECT_EQ(RTrim(w.screen().RowText(1).substr(11, 43)), "Features OFF = L")
      << "the scale legend names the labels that are off";
  Type("y");
  EXPECT_EQ(w.maps.LabelColor, 5);
  EXPECT_EQ(CellsIn(5), labels);
  EXPECT_EQ(w.screen().RowText(1).find("Features OFF"), std::string::npos);
}

TEST_F(MapKeys, TheSpaceBarEndsTheBordersOfAllMaps) {
  Type("MPB");
  ASSERT_TRUE(w.maps.ShowBorders);
  const std::string showing =
      " Showing BORDERS of all MAPS in MAPLIST.USA file with ranges of about";
  EXPECT_EQ(Row(w.display.PromptRow - 1).rfind(showing, 0), 0u);
  // Two keys: P leaves the map for a page and the space bar comes back, so the borders end only
  // with the next space bar, typed on the map.
  Type("P ");
  EXPECT_TRUE(w.maps.ShowBorders) << "from a page the space bar only returns to the map";
  EXPECT_EQ(Row(w.display.PromptRow - 1).rfind(showing, 0), 0u);
  Type(" ");
  EXPECT_FALSE(w.maps.ShowBorders);
  EXPECT_EQ(w.display.DisplayMode, " MP");
  EXPECT_EQ(Row(w.display.PromptRow - 1).find("BORDERS"), std::string::npos);
  EXPECT_EQ(Row(w.display.PromptRow).rfind(" DISPLAYS: ", 0), 0u) << "the map's own help line";
}

TEST_F(MapKeys, F1OnTheHelpScreenOfTheCdLoadsItsMap) {
  // The tree has to hold a CD.MAP before <F1> is typed, so another map is copied under that name.
  std::filesystem::copy_file(tree.path("MAPS/ANNAPOLS.MAP"), tree.path("MAPS/CD.MAP"));
  w.display.DisplayMode = "CD";
  Type("<F1>");
  EXPECT_EQ(Drawn(), "CD.MAP");
  w.display.DisplayMode = "HELP";
  // The check below holds as long as <F1> leaves the current slot at 0; a load into another slot
  // would change Drawn.
  w.maps.CurrentSlot = 0;
  Type("<F1>");
  EXPECT_EQ(Drawn(), w.maps.Slot[0].SlotMapName) << "elsewhere F1 loads nothing";
}

TEST_F(MapKeys, TheMapsMenuSavesTheViewForItsDigit) {
  View(38.98f, 76.48f, 8);
  Type(" MCS7<Enter>");
  EXPECT_FLOAT_EQ(w.settings.SavedViews[2].range, 8);
  // Moves the view away first, so that only the recall by the digit can bring the saved numbers
  // back.
  View(40.0f, 84.8f, 32);
  Type(" 7");
  EXPECT_FLOAT_EQ(w.map.CenterLat, 38.98f);
  EXPECT_FLOAT_EQ(w.map.CenterLon, 76.48f);
  EXPECT_FLOAT_EQ(w.map.ViewRange, 8);
}

TEST_F(MapKeys, TheFeaturesMenuReachesTheStationsOnTheMap) {
  AddStation(w, "N0MOB    ");
  // Written after AddStation, which must leave CurrentStation on the new station. 4003.00N
  // 08442.00W is 40.05N 84.7W, close to the view's centre at 40.0N 84.8W.
  w.stations.record[w.stations.CurrentStation] =
      "N0MOB     !011200z4003.00N/08442.00W>090/050Going east";
  // Copies all pixels, since the course line is graphics and does not appear in the text dump.
  auto screen = [&] {
    std::vector<int> px;
    for (int y = 0; y < w.screen().height(); ++y)
      for (int x = 0; x < 640; ++x) px.push_back(w.screen().PixelAt(x, y));
    return px;
  };
  Type(" ");
  ASSERT_NE(w.screen().TextDump().find("N0MOB"), std::string::npos);
  std::vector<int> with_heading = screen();
  Type("MFH");
  EXPECT_NE(screen(), with_heading) << "the course line goes with the headings";
  // The trailing space bar redraws the map once the headings are switched on again.
  Type("MFH ");
  EXPECT_EQ(screen(), with_heading) << "back on, the next redraw draws it again";
  Type("MFCN");
  EXPECT_EQ(w.screen().TextDump().find("N0MOB"), std::string::npos) << "no station labels";
  Type("MFCC");
  EXPECT_NE(w.screen().TextDump().find("N0MOB"), std::string::npos);
}

}  // namespace
}  // namespace kite::ui
