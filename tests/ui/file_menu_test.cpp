// The FILE menu's dialogues as the operator meets them: the reload question after the listing
// of the backups, the replay question after the listing of the history files, the emptying of
// the tables, the time-named save and the network sharing set-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "persist/backup.h"
#include "persist/temp_tree.h"
#include "station/basic.h"
#include "support/recording_keys.h"
#include "support/station_world.h"
#include "ui/menus/menus.h"

namespace kite::ui {
namespace {

struct Station {
  testing::TempTree tree;
  station::World w =
      testing::MakeWorld("N0CALL    @211405z3900.00N/07700.00W-", {2024, 5, 21, 14, 5, 0});
  Station() {
    w.DataDir = tree.root();
    w.status.line[0] = "N0CALL    211405 ";
    w.display.DisplayMode = "READ";  // the message window: a load leaves the map undrawn
  }
  testing::RecordingKeys& Keys(const std::string& script) { return testing::UseKeys(w, script); }
  int Row(int n) const { return w.display.PromptRow - n; }
};

const char* kBackup =
    "c, 49 , 72 , 16 \r\nl,N0CALL    211000\r\np,K9OLD     @211000z4900.00N/07200.00W-\r\ne,\r\n";

TEST(FileMenuDialogues, LoadListsTheBackupsAndReloadsTheAnswer) {
  Station s;
  s.tree.Write("BAKS/BACKUP.BK", kBackup);
  s.tree.Write("BAKS/BK211300.BK", kBackup);
  s.w.stations.StationCount = 1;
  s.w.stations.record[1] = "K1HEARD   @211405z4000.00N/07500.00W-";
  auto& keys = s.Keys("LB<Enter>");
  FileMenu(s.w);
  EXPECT_TRUE(keys.Saw(1, "BACKUP.BK       BK211300.BK")) << keys.RowAt(1, 1);
  EXPECT_TRUE(keys.Saw(s.Row(2), " File to reload (B for BACKUP, T for TRAFFIC.HST): []"));
  ASSERT_EQ(s.w.stations.StationCount, 1);  // emptied first, then loaded
  EXPECT_EQ(s.w.stations.record[1].Cols(1, 5), "K9OLD");

  // "T" is the watch-point file, a history file: one station record a line.
  s.tree.Write("HSTS/TRAFFIC.HST",
               "BRIDGE    +211400z4903.50N/07201.75W-090/010/005\r\n"
               "K1ABC     @211300z4903.50N/07201.75W>\r\n");
  s.Keys("LT<Enter>");
  FileMenu(s.w);
  ASSERT_EQ(s.w.stations.StationCount, 2);
  EXPECT_EQ(s.w.stations.record[1].Trimmed(), "BRIDGE    *211400z4903.50N/07201.75W-090/010/005");
  EXPECT_EQ(s.w.stations.record[2].Cols(1, 5), "K1ABC");
}

TEST(FileMenuDialogues, AppendKeepsTheTablesAndAMistypedLoadEmptiesNothing) {
  Station s;
  s.tree.Write("BAKS/BACKUP.BK", kBackup);
  s.w.stations.StationCount = 1;
  s.w.stations.record[1] = "K1HEARD   @211405z4000.00N/07500.00W-";
  s.Keys("AB<Enter>");
  FileMenu(s.w);
  EXPECT_EQ(s.w.stations.StationCount, 2);
  s.Keys("LNOSUCH<Enter>");
  FileMenu(s.w);
  EXPECT_EQ(s.w.stations.StationCount, 2);
  s.Keys("N");
  FileMenu(s.w);
  EXPECT_EQ(s.w.stations.StationCount, 0);
  EXPECT_EQ(s.w.display.DisplayMode, "LSL");  // the status page follows
}

TEST(FileMenuDialogues, ReplayAsksForAHistoryFileAndReplaysItOrSaysWhyNot) {
  Station s;
  s.tree.Write("HSTS/TK211300.HST", "K1ABC     @211300z4903.50N/07201.75W>\r\n");
  auto& keys = s.Keys("RTK211300<Enter><Enter>");
  FileMenu(s.w);
  EXPECT_TRUE(keys.Saw(1, "History files are saved on a FILES-SAVE cmd, or automatically"));
  EXPECT_TRUE(keys.Saw(3, "together if needed."));
  EXPECT_TRUE(keys.Saw(5, "TK211300.HST"));
  EXPECT_TRUE(keys.Saw(s.Row(2), " Enter Track File above, or filename.BK from BAKS directory []"));
  // The file's records go to the track replay, which asks for the call to follow.
  EXPECT_TRUE(keys.Saw(s.Row(2), " Enter one Call to TRACK, or hit ENTER to see all []"));
  EXPECT_EQ(s.w.persist.ReplayFile, "TK211300");

  // The answer is the next default; a file that is not there is a file error.
  std::filesystem::remove(s.tree.path("HSTS/TK211300.HST"));
  auto& again = s.Keys("R<Enter>");
  FileMenu(s.w);
  EXPECT_TRUE(again.Saw(s.Row(2),
                        " Enter Track File above, or filename.BK from BAKS directory "
                        "[TK211300]"));
  EXPECT_EQ(station::RTrim(s.w.screen().RowText(s.w.display.PromptRow)), "FILE ERROR!");

  s.tree.Write("HSTS/TK211300.HST", "K1ABC     @211300z4903.50N/07201.75W>\r\n");
  s.w.localGps.NmeaLog = -1;
  s.Keys("R<Enter>");
  FileMenu(s.w);
  EXPECT_EQ(station::RTrim(s.w.screen().RowText(s.w.display.PromptRow)), "Close NMEA LOG first.");
}

TEST(FileMenuDialogues, SaveOffersTheTimeNamedFileAndWritesTheHistoryBeside) {
  Station s;
  s.w.track.TrackCount = 1;
  s.w.track.line(1) = "K1ABC     @211405z4903.50N/07201.75W>";
  auto& keys = s.Keys("S<Enter>");
  FileMenu(s.w);
  EXPECT_TRUE(
      keys.Saw(s.Row(2), " Enter filename (B=BACKUP, or T for TRAFFIC.HST)  [BK211405.BK] or N?"));
  EXPECT_TRUE(s.tree.Exists("BAKS/BK211405.BK"));
  EXPECT_TRUE(s.tree.Exists("HSTS/TK211405.HST"));
  EXPECT_FALSE(s.w.persist.ExplicitSave);

  // "N" saves nothing, and the next save of the backup is an ordinary one: with logging off
  // it writes no history file.
  std::filesystem::remove(s.tree.path("HSTS/TK211405.HST"));
  s.w.track.TrackCount = 1;
  s.Keys("SN<Enter>");
  FileMenu(s.w);
  EXPECT_FALSE(s.w.persist.ExplicitSave);
  persist::SaveBackup(s.w, "BAKS\\BACKUP.BK");
  EXPECT_FALSE(s.tree.Exists("HSTS/TK211405.HST"));
}

TEST(FileMenuDialogues, NetworkSharingSetUp) {
  Station s;
  s.Keys("EM/mnt/Share<Enter>30<Enter>");
  FileMenu(s.w);
  EXPECT_EQ(s.w.settings.NetFileRole, "M");
  EXPECT_EQ(s.w.settings.NetFilePath, "/mnt/Share");
  EXPECT_EQ(s.w.settings.NetFilePeriod, 30);
  s.Keys("EN");
  FileMenu(s.w);
  EXPECT_EQ(s.w.settings.NetFileRole, "N");
  EXPECT_EQ(s.w.settings.NetFilePath, "");
}

}  // namespace
}  // namespace kite::ui
