// The track replay of a history file: one call followed across two maps, every call shown,
// and the keys of the replay.
#include "ui/track_replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "../persist/temp_tree.h"
#include "../support/recording_keys.h"
#include "../support/station_world.h"
#include "map/map_world.h"
#include "map/track_reader.h"
#include "platform/devices.h"

namespace kite::ui {
namespace {

const std::string kFixtures = std::string(KITE_SOURCE_DIR) + "/tests/ui/fixtures/";

// Builds a fresh world on a temporary tree with two listed maps, whose files a test may remove
// without touching the source tree.
struct Replay : ::testing::Test {
  testing::TempTree tree;
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  std::vector<std::string> records;
  Replay() {
    w.DataDir = tree.root();
    testing::PrepareStation(w);
    testing::SetUpMap(w, 38.3f, 77.6f, 16);
    // Two maps of the list: one about 38.5 N 77.5 W, one about 39.5 N 76 W.
    auto& m = w.maps;
    // Slots are filled from 1, so the CurrentMap values 1 and 2 in the tests mean WESTMAP and
    // EASTMAP.
    m.MapName[1] = "WESTMAP";
    m.MapLat[1] = 38.5f;
    m.MapLon[1] = 77.5f;
    m.MapSize[1] = 60;
    m.MapName[2] = "EASTMAP";
    m.MapLat[2] = 39.5f;
    m.MapLon[2] = 76.0f;
    m.MapSize[2] = 60;
    m.MapCount = 2;
    // Each map one short line in memory-sized plain records.
    const std::string map =
        "40\r\n75\r\n100\r\n0\r\n0\r\n0\r\n0\r\nplain\r\n0,0\r\n3\r\n1,1\r\n2,2\r\n";
    // Both files have the same content; the tests tell the maps apart by CurrentMap and the view's
    // centre, not by what is drawn.
    tree.Write("MAPS/WESTMAP.MAP", map);
    tree.Write("MAPS/EASTMAP.MAP", map);
    records = map::ReadTrackRecords(testing::ReadFile(kFixtures + "two_maps.HST"), false);
  }
};

// The view starts at 38.3 N on the first map and has to end near 39.7 N on the second, which
// happens only if it moves along with the call.
TEST_F(Replay, FollowsOneCallAcrossTwoMaps) {
  ASSERT_EQ(records.size(), 26u);
  auto& keys = testing::UseKeys(w, "K1TRK<Enter>");
  // Set to -1 beforehand so that the check after the replay can tell a restored value from one
  // left switched off.
  w.settings.DeadReckoning = -1;
  TrackReplay(w, &records);
  EXPECT_TRUE(
      keys.Saw(w.display.PromptRow - 2, " Enter one Call to TRACK, or hit ENTER to see all"));
  EXPECT_EQ(w.maps.CurrentMap, 2) << "the view followed the call onto the second map";
  EXPECT_NEAR(w.map.CenterLat, 39.7f, 0.3f);
  EXPECT_EQ(w.screen().RowText(1).substr(0, 18), "K1TRK     @151220z");
  EXPECT_FLOAT_EQ(w.settings.DeadReckoning, -1) << "dead reckoning comes back afterwards";
  EXPECT_EQ(w.map.ReplayCall, "K1TRK");
  EXPECT_NE(w.screen().RowText(w.display.PromptRow - 1).substr(0, 14), "MAP not FOUND!");
}

// Only the file goes; the list entry stays. The replay therefore still picks map 2 and then
// reports the failed load on the row above the prompt row.
TEST_F(Replay, SaysSoWhenTheMapForTheViewIsMissing) {
  std::filesystem::remove(tree.path("MAPS/EASTMAP.MAP"));
  testing::UseKeys(w, "K1TRK<Enter>");
  TrackReplay(w, &records);
  EXPECT_EQ(w.maps.CurrentMap, 2);
  EXPECT_EQ(w.screen().RowText(w.display.PromptRow - 1).substr(0, 14), "MAP not FOUND!");
}

// An empty answer selects no call: the last record shown belongs to K1OTHER, and the centre stays
// at the 38.3 set by the fixture.
TEST_F(Replay, EnterShowsEveryCallWithoutFollowing) {
  testing::UseKeys(w, "<Enter>");
  TrackReplay(w, &records);
  EXPECT_EQ(w.maps.CurrentMap, 1);
  EXPECT_FLOAT_EQ(w.map.CenterLat, 38.3f);
  EXPECT_EQ(w.screen().RowText(1).substr(0, 18), "K1OTHER   @151220z") << "the last record";
}

TEST_F(Replay, KeysSetTheDelayAndQuitEnds) {
  // Slow, then Dots, then Quit after the third record.
  testing::UseKeys(w, "K1TRK<Enter>SDQ");
  // Taken before the replay so that the last check bounds the program time used, even with the
  // slow key pressed.
  float start = w.Now();
  TrackReplay(w, &records);
  EXPECT_EQ(w.screen().RowText(1).substr(0, 18), "K1TRK     @151202z");
  EXPECT_FALSE(w.map.DotsOnly) << "dots end with the replay";
  EXPECT_LT(w.Now() - start, 5);
}

TEST_F(Replay, TheTrackMemoryWhenNoFileIsGiven) {
  for (int i = 0; i < 3; ++i) w.track.line(i + 1) = records[static_cast<std::size_t>(i)];
  w.track.TrackCount = 3;
  testing::UseKeys(w, "ALL<Enter>");
  // Without a record list the replay takes its lines from w.track.
  TrackReplay(w);
  EXPECT_EQ(w.screen().RowText(1).substr(0, 18), "K1TRK     @151201z");
}

// With `true`, lines ahead of the first "p," are skipped, that prefix is cut off, and later lines
// count without one; the blank line gives no record. With `false` the text is taken from its first
// line, and a record is cut to 80 characters, as the line of 100 shows.
TEST(TrackReader, BackupLinesFollowTheFirstPLine) {
  auto r = map::ReadTrackRecords(
      "header\r\nK1NOT  skipped\r\np,K1ONE     @151200z3900.00N/07700.00W-\r\n\r\n"
      "K1TWO     @151200z3900.00N/07700.00W-\r\n",
      true);
  // Stops the test here on a wrong count, since the next lines index the vector.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].substr(0, 5), "K1ONE");
  EXPECT_EQ(r[1].substr(0, 5), "K1TWO");
  EXPECT_EQ(map::ReadTrackRecords(std::string(100, 'x'), false)[0].size(), 80u);
}

}  // namespace
}  // namespace kite::ui
