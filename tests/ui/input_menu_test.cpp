// The object commands from the keys: the INPUT menu's entries, XMT Objects and Resource, and
// the hooked station's Edit and Height, driven through the key dispatcher as the operator
// types them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "map/projection.h"
#include "platform/serial.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "support/recording_keys.h"
#include "ui/key_dispatch.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;
namespace {

// Own station at 39 N 77 W and one heard station ten minutes of latitude north of it. heard keeps
// the index FindOrAddStation gave, and the tests reach the station's record and schedule through
// it.
struct KeyStation {
  World w{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
  int heard = -1;

  KeyStation() {
    RebuildTimeStamps(w);
    w.dev.tnc->Open(9600);
    w.screen().SetMode(9);
    w.DataDir = std::string(KITE_SOURCE_DIR) + "/data";
    w.map.CenterLat = 39;
    w.map.CenterLon = 77;
    w.map.ViewRange = 2;
    // Comes after the centre and the range, from which the scale is worked out.
    map::ScaleSetup(w);
    w.display.DisplayMode = " MP";
    w.keys.LastKeyTime = w.Now();
    w.stations.record[0] = "KX1DEM-9  @141000z3900.00N/07700.00W>045/030Home";
    heard = FindOrAddStation(w, "N0AAA");
    w.stations.record[heard] = "N0AAA     !140900z3910.00N/07700.00W>Mobile";
  }
  // Runs the dispatcher until the script is used up. A pass without a key lets 0.05 s go by on the
  // world's clock, so waits in the script come to an end; the pass limit stops a script that is
  // never finished.
  void Type(const std::string& script) {
    testing::UseKeys(w, script);
    for (int pass = 0; pass < 100000 && !KeysExhausted(w); ++pass)
      if (!DispatchKey(w)) w.clock().Sleep(0.05);
  }
  // The cast holds because the headless devices supply a NullPort as the TNC.
  std::string Written() { return static_cast<platform::NullPort&>(*w.dev.tnc).written(); }
};

// Each entry starts from a fresh station. In the power-height-gain case the digits of PHG7460
// follow the APRS scales: 7 is the whole part of the root of 50 W, 4 is the doublings from 10 to
// 160 feet, 6 is the gain and 0 means no favoured direction.
TEST(ObjectKeys, InputMenuEntries) {
  struct Case {
    const char* name;
    const char* keys;
    std::function<void(World&, KeyStation&)> check;
  } cases[] = {
      {"add_object", "IA<Enter><Enter>Flood1<Enter><Enter><Enter><Enter><Enter><Enter>y",
       [](World& w, KeyStation&) {
         int k = StationIndex(w, "Flood1");
         // StationIndex gives -1 for a call that is not in the table, and 0 is the own station, so
         // an added object must be above 0.
         ASSERT_GT(k, 0);
         EXPECT_EQ(w.stations.record[k].Cols(11, 1), "+");
       }},
      {"save_pos_marker", "IS",
       [](World& w, KeyStation&) {
         int k = StationIndex(w, "DEM1");
         ASSERT_GT(k, 0);
         // The marker is named by the last three letters of the own call and a number. It takes
         // the own position, symbol and course 045, but its speed is 000 instead of 030.
         EXPECT_EQ(w.stations.record[k].Trimmed(),
                   "DEM1      *141000z3900.00N/07700.00W>045/000Home");
       }},
      {"up_pos_marker", "IU",
       [](World& w, KeyStation&) {
         int k = StationIndex(w, "DEM1");
         ASSERT_GT(k, 0);
         // Same marker as IS, but column 11 holds '+' for an object that is uplinked, where IS
         // leaves '*'.
         EXPECT_EQ(w.stations.record[k].At(11), '+');
       }},
      {"resource", "IRNet Hall<Enter>146.520<Enter><Enter><Enter><Enter>",
       [](World& w, KeyStation& t) {
         EXPECT_EQ(w.decode.DxTable[0].Cols(1, 28), "KX1DEM-9 >146.520   Net Hall");
         // The line goes out as well as into the table, with "DX de " put before it only on the
         // air.
         EXPECT_NE(t.Written().find("DX de KX1DEM-9 >146.520   Net Hall"), std::string::npos);
       }},
      {"power_height_gain", "IP50<Enter>160<Enter>6<Enter>0<Enter>",
       [](World& w, KeyStation&) { EXPECT_EQ(w.stations.record[0].Cols(38, 8), "PHG7460/"); }},
      {"df_bearing", "ID90<Enter><Enter>",
       [](World& w, KeyStation&) {
         EXPECT_EQ(w.stations.record[0].At(37), '\\');
         // The own course and speed stay in columns 38 to 44, and the bearing report follows them.
         // 090 is the typed bearing; 918 is what the bare Enter left.
         EXPECT_EQ(w.stations.record[0].Cols(45, 17), "/090/918/DFreport");
       }},
      {"elevation_of_the_cursor_station", "IE45<Enter>",
       [](World& w, KeyStation& t) {
         // The station is ten nautical miles away, about 60760 feet, and the tangent of 45 degrees
         // is 1, so the height equals the distance.
         EXPECT_EQ(w.stations.record[t.heard].Cols(71, 10), " /A=060760");
       }},
      {"my_data_opens_its_menu", "IM",
       [](World& w, KeyStation&) {
         EXPECT_EQ(RTrim(w.screen().RowText(w.display.PromptRow)).find("not available"),
                   std::string::npos);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyStation t;
    // The elevation entry works on the station under the cursor, so that index is needed before
    // the keys run.
    t.w.pages.CursorStation = t.heard;
    t.Type(c.keys);
    c.check(t.w, t);
  }
}

TEST(ObjectKeys, LockedStationHasNoInputMenu) {
  KeyStation s;
  World& w = s.w;
  w.settings.Locked = -1;
  s.Type("IS");
  EXPECT_EQ(StationIndex(w, "DEM1"), -1);
}

TEST(ObjectKeys, XmtObjectsSendsEveryOwnObjectNowAndKeepsTheirSchedule) {
  KeyStation s;
  World& w = s.w;
  const int heard = s.heard;
  w.stations.record[heard].SetAt(11, '+');
  w.stations.interval[heard] = 300;
  // Due only in 300 s, so a transmission seen now must come from the command and not from the
  // schedule.
  w.stations.nextTime[heard] = w.Now() + 300;
  s.Type("XO");
  // On the air the object starts with ';' and carries '*' in column 11 in place of the '+' kept in
  // the table.
  EXPECT_NE(s.Written().find(";N0AAA    *140900z3910.00N/07700.00W>Mobile"), std::string::npos);
  EXPECT_EQ(w.stations.interval[heard], 300);
}

TEST(ObjectKeys, XmtResourceSendsTheKeptLine) {
  KeyStation s;
  World& w = s.w;
  w.decode.DxTable[0] = "KX1DEM-9 >146.520   Net Hall";
  s.Type("XR");
  EXPECT_NE(s.Written().find("DX de KX1DEM-9 >146.520   Net Hall"), std::string::npos);
}

TEST(ObjectKeys, HookedEditMakesAHeardStationAnOwnObject) {
  KeyStation s;
  World& w = s.w;
  const int heard = s.heard;
  w.stations.HookedStation = heard;
  // The edited object moves to the cursor: 39.25 becomes 3915.00N and 77.25 becomes 07715.00W.
  w.map.CursorLat = 39.25f;
  w.map.CursorLon = 77.25f;
  s.Type("E<Enter>90<Enter>35<Enter>Moved here<Enter><Enter>y");
  const auto& r = w.stations.record[heard];
  EXPECT_EQ(r.Trimmed(), "N0AAA     +141000z3915.00N/07715.00W>090/035/Moved here");
  EXPECT_EQ(w.stations.interval[heard], 5);
  EXPECT_EQ(w.stations.HookedStation, -1);
}

TEST(ObjectKeys, HookedHeightWritesTheAltitude) {
  KeyStation s;
  World& w = s.w;
  const int heard = s.heard;
  // Here the station comes from the hook, while the INPUT menu's elevation entry takes the cursor
  // station; both write the same altitude field.
  w.stations.HookedStation = heard;
  s.Type("H45<Enter>");
  EXPECT_EQ(w.stations.record[heard].Cols(71, 10), " /A=060760");
}

// Uplinking a station from its positions line schedules it at once only while own objects go
// on the air; beacons being on or off does not decide it.
TEST(ObjectKeys, UplinkSchedulesTheObjectOnlyWhileUplinksAreOn) {
  struct Case {
    const char* name;
    float uplinks, xmt;
    bool scheduled;
  } cases[] = {
      {"uplinks_on", -1, -1, true},
      {"uplinks_on_beacons_off", -1, 0, true},
      {"uplinks_off_beacons_on", 0, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyStation s;
    s.w.tx.UplinksOn = c.uplinks;
    s.w.settings.XmtEnable = c.xmt;
    // 300 differs from the 8 of a fresh schedule, so an untouched interval can be told from a new
    // one.
    s.w.stations.interval[s.heard] = 300;
    s.Type("P<Down><Down><Enter>U");
    // The record turns into an own object in all three cases; UplinksOn decides only about the
    // schedule.
    EXPECT_EQ(s.w.stations.record[s.heard].At(11), '+');
    EXPECT_EQ(s.w.stations.interval[s.heard], c.scheduled ? 8 : 300);
  }
}

}  // namespace
}  // namespace kite::ui
