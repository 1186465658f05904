// The questions of the station-table commands: an own object is killed from every screen only
// when the operator says so, any other entry is deleted at once.
#include "ui/station_commands.h"

#include <gtest/gtest.h>

#include "station/station_table.h"
#include "support/station_world.h"

namespace kite::ui {
namespace {

// Own object OBJ1 at 1 ("+" in column 11) and station W1AAA at 2.
station::World TwoEntries(const std::string& keys) {
  station::World w = testing::MakeWorld("N0CALL    @141000z3900.00N/07700.00W-");
  station::AddStation(w, "OBJ1");
  w.stations.record[1].SetAt(11, '+');
  station::AddStation(w, "W1AAA");
  dynamic_cast<platform::ScriptKeyboard&>(*w.dev.keyboard).Type(keys);
  return w;
}

TEST(StationCommands, DeleteAsksBeforeAnOwnObjectIsKilledEverywhere) {
  station::World yes = TwoEntries("y");
  DeleteStation(yes, 1);
  EXPECT_EQ(yes.stations.StationCount, 2) << "killed, not deleted";
  EXPECT_EQ(yes.stations.record[1].At(11), '_');
  EXPECT_EQ(yes.stations.interval[1], 8);
  EXPECT_FLOAT_EQ(yes.stations.nextTime[1], yes.Now()) << "the kill goes out at once";

  station::World no = TwoEntries("n");
  DeleteStation(no, 1);
  EXPECT_EQ(no.stations.StationCount, 1);
  EXPECT_EQ(no.stations.record[1].Cols(1, 5), "W1AAA");

  // Another station is deleted without a question: the "y" stays unread.
  station::World other = TwoEntries("y");
  DeleteStation(other, 2);
  EXPECT_EQ(other.stations.StationCount, 1);
  EXPECT_EQ(other.dev.keyboard->Poll(), "y");
}

TEST(StationCommands, PurgeOnlyAfterYes) {
  station::World no = TwoEntries("n");
  PurgeStations(no, 2);
  EXPECT_EQ(no.stations.StationCount, 2);
  station::World yes = TwoEntries("y");
  PurgeStations(yes, 2);
  EXPECT_EQ(yes.stations.StationCount, 0);
}

}  // namespace
}  // namespace kite::ui
