// The saves that no key asks for: the midnight backup of a station that keeps one, and the
// backup shared over a network directory (the master writes it, the slave reads it back).
#include <gtest/gtest.h>

#include <filesystem>

#include "persist/backup.h"
#include "persist/temp_tree.h"
#include "station/time_stamps.h"
#include "support/process.h"
#include "support/station_world.h"
#include "transmit/beacons.h"

namespace kite {
namespace {

namespace fs = std::filesystem;

TEST(SaveTriggers, MidnightSavesTheDaysBackupWhenAsked) {
  for (bool midnight_save : {true, false}) {
    SCOPED_TRACE(midnight_save ? "MidniteSav on" : "MidniteSav off");
    testing::TempTree tree;
    station::World w(platform::HeadlessDevices({2024, 5, 15, 23, 59, 50}));
    w.DataDir = tree.root();
    testing::PrepareStation(w);
    w.settings.MidnightSave = midnight_save ? -1 : 0;
    w.stations.StationCount = 1;
    w.stations.record[1] = "K1ABC     @152359z4903.50N/07201.75W>";
    transmit::TransmitAll(w);
    w.clock().Sleep(20);
    station::RebuildTimeStamps(w);
    transmit::TransmitAll(w);
    EXPECT_EQ(tree.Exists("BAKS/MN240516.BK"), midnight_save);
    if (midnight_save) {
      EXPECT_NE(tree.Read("BAKS/MN240516.BK").find("\r\np,K1ABC     @152359z"), std::string::npos);
    }
  }
}

// The network file: a directory of this computer as the shared path; the master's save and the
// slave's load meet there, whatever the installation trees.
TEST(SaveTriggers, TheSharedBackupGoesFromTheMasterToTheSlave) {
  testing::TempTree master_tree, slave_tree;
  fs::path share = testing::FreshTestDir("share");
  const std::string name = share.string() + "\\BACKUP.BK";

  station::World master(platform::HeadlessDevices(testing::FixtureStart()));
  master.DataDir = master_tree.root();
  testing::PrepareStation(master);
  master.map.CenterLat = 39;
  master.map.CenterLon = 77;
  master.map.ViewRange = 64;
  master.settings.NetFileRole = "M";
  master.settings.NetFilePath = share.string();
  master.stations.StationCount = 1;
  master.stations.record[1] = "K1ABC     @151200z4903.50N/07201.75W>";
  ASSERT_TRUE(persist::SaveBackup(master, name));
  EXPECT_TRUE(fs::exists(share / "BACKUP.BK"));
  EXPECT_FALSE(master_tree.Exists("BAKS/BACKUP.BK"));

  station::World slave(platform::HeadlessDevices(testing::FixtureStart()));
  slave.DataDir = slave_tree.root();
  testing::PrepareStation(slave);
  slave.settings.NetFileRole = "S";
  slave.settings.NetFilePath = share.string();
  slave.stations.StationCount = 1;
  slave.stations.record[1] = "K9GONE    @151200z4000.00N/07500.00W-";
  persist::ClearTables(slave);
  ASSERT_TRUE(persist::LoadBackup(slave, name));
  ASSERT_EQ(slave.stations.StationCount, 1);
  EXPECT_EQ(slave.stations.record[1].Trimmed(), "K1ABC     @151200z4903.50N/07201.75W>");
  EXPECT_NE(slave.settings.FadeMinutes, 0);  // the shared backup is the station's own picture
  fs::remove_all(share);
}

}  // namespace
}  // namespace kite
