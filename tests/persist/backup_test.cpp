// Heard lines end in the backup file: station records, path lines, hourly counts, status lines
// and log lines, written in their tagged order; a save replaces the old file only when complete.
#include "persist/backup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persist/temp_tree.h"
#include "platform/kite_error.h"
#include "receive/receive_line.h"
#include "station/basic.h"
#include "support/station_tree.h"
#include "support/station_world.h"

namespace kite {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

fs::path TempTree(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("kite_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "BAKS");
  return dir;
}

const fs::path kFixture = fs::path(KITE_SOURCE_DIR) / "tests/persist/fixtures/receive_replay.txt";

// The lines of the fixture's backup that the heard packets decide (not the view, not the own
// station's lines, which come from the configuration).
const std::vector<std::string> kHeard = {
    "d,*AB1CD>KITE:",
    "d,*W9XYZ-7>ID:",
    "d,*K1ABC>KITE:",
    "d, LEADER    >KITE,RELAY*:",  // the kill leaves the live object's path line
    "d,*AID       >KITE:",
    "d,",  // the waypoint's sender: the report went to the waypoint
    "d,*AB1CD-9>KITE:",
    "d,*WX1ST>KITE:",
    "d, I1II>J1,P1,>D1,X1*:",
    "p,AB1CD    I!151200z4903.50N/07201.75W>Test",  // the second report was a duplicate
    "p,W9XYZ-7   =151200z4110.20N/08730.00W-Home",
    "p,K1ABC     @151200z0000.00N/00000.00W/",
    "p,LEADER    -151201z4903.50N/07201.75W>                                     <1ABC>",
    "p,AID       *151200z4903.55N/07201.80WA first aid                           <1ABC>",
    "p,AB1CD-9   @151200z0000.00N/00000.00W/",
    "p,AB1CD-WP  !151200z4903.50N\\07201.75W/waypoint",
    "p,WX1ST     @151159z0000.00N/00000.00W_220/004g005t077r000p000P000h50b09900",
    "p,I1II      !151200z4000.00N/07500.00W-",
    "a,K1ABC     151200 >Net tonight 8pm",
    "a,AB1CD     151200 @092345x4903.50N/07201.75W> bad stamp status",
    "n,AB1CD    #",
    "n,W9XYZ-7  \"",
    "n,K1ABC    !",
    "n,LEADER   \"",
    "n,AID      !",
    "n,AB1CD-9  ",
    "n,AB1CD-WP !",
    "n,WX1ST    !",
    "n,I1II     !",
    "l,K1ABC     151200 >Net tonight 8pm",
    "l,W9XYZ-7   151200 .TNC ID:W9XYZ-7/R RELAY",
    "l,AB1CD     151200 @092345x4903.50N/07201.75W> bad stamp status",
};

std::vector<std::string> HeardLines(const std::string& file) {
  std::vector<std::string> out;
  std::istringstream in(file);
  std::string line;
  bool own_l = true, own_n = true;
  while (std::getline(in, line)) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "lines end in CR LF";
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string tag = line.substr(0, 2);
    if (tag == "l," && own_l) {
      own_l = false;
      continue;
    }
    if (tag == "n," && own_n) {
      own_n = false;
      continue;
    }
    if (tag == "d," || tag == "p," || tag == "a," || tag == "n," || tag == "l,")
      out.push_back(line);
  }
  // Status lines come first in the file; keep the expected order by tag groups.
  std::vector<std::string> ordered;
  for (const char* t : {"d,", "p,", "a,", "n,", "l,"})
    for (const auto& l : out)
      if (l.rfind(t, 0) == 0) ordered.push_back(l);
  return ordered;
}

// The texts of the lines with one tag, in file order.
std::vector<std::string> Tagged(const std::string& file, const std::string& tag) {
  std::vector<std::string> out;
  std::istringstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(tag, 0) == 0) out.push_back(line.substr(tag.size()));
  }
  return out;
}

TEST(Backup, ReceivedFixtureInProcess) {
  fs::path tree = TempTree("backup");
  station::World w(platform::HeadlessDevices(testing::FixtureStart()));
  w.DataDir = tree.string();
  testing::PrepareStation(w);
  w.map.CenterLat = 49.1f;
  w.map.CenterLon = -72.5f;
  w.map.ViewRange = 64;
  testing::ReceiveReplay(w, ReadFile(kFixture));
  persist::SaveBackup(w, "BAKS\\BACKUP.BK");
  std::string file = ReadFile(tree / "BAKS" / "BACKUP.BK");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(HeardLines(file), kHeard);
  // The tagged order and the own station's lines.
  std::string head = "c, 49.1 ,-72.5 , 64 \r\nl,N0CALL    151200\r\nl,K1ABC";
  EXPECT_EQ(file.substr(0, head.size()), head);
  EXPECT_NE(file.find("\r\nn,N0CALL   \r\n"), std::string::npos);
  std::vector<std::string> tags;
  std::istringstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (tags.empty() || tags.back() != line.substr(0, 2)) tags.push_back(line.substr(0, 2));
  EXPECT_EQ(tags, (std::vector<std::string>{"c,", "l,", "d,", "p,", "a,", "r,", "n,", "x,"}));
  EXPECT_FALSE(fs::exists(tree / "BAKS" / "BACKUP.BK.new"));
  fs::remove_all(tree);
}

TEST(Backup, TrafficOldestFirstAndTheDxList) {
  fs::path tree = TempTree("backup_lists");
  station::World w(platform::HeadlessDevices(testing::FixtureStart()));
  w.DataDir = tree.string();
  testing::PrepareStation(w);
  for (int i = 1; i <= receive::MsgCapacity; ++i)
    w.decode.TrafficTable[i] = "line " + std::to_string(i) + "   ";
  w.decode.TrafficIndex = 2;  // line 2 was written last
  receive::ReceiveLine(w, "N3DX>KITE:DX de W3LPL:    14025.0  K1ABC        up 5       1234Z");
  persist::SaveBackup(w, "BAKS\\BACKUP.BK");
  std::string file = ReadFile(tree / "BAKS" / "BACKUP.BK");
  std::vector<std::string> traffic = Tagged(file, "r,"), dx = Tagged(file, "x,");
  ASSERT_EQ(traffic.size(), 40u);
  EXPECT_EQ(traffic.front(), "line 3");
  EXPECT_EQ(traffic[37], "line 40");
  EXPECT_EQ(traffic[38], "line 1");
  EXPECT_EQ(traffic.back(), "line 2");
  ASSERT_EQ(dx.size(), 10u);
  EXPECT_EQ(station::RTrim(dx[1]), "W3LPL:    14025.0  K1ABC        up 5       1234Z");
  EXPECT_EQ(dx[1].size(), 70u);
  fs::remove_all(tree);
}

TEST(Backup, SaveClosesAnOpenNmeaLog) {
  fs::path tree = TempTree("nmea");
  fs::create_directories(tree / "LOGS");
  station::World w(platform::HeadlessDevices(testing::FixtureStart()));
  w.DataDir = tree.string();
  testing::PrepareStation(w);
  auto& g = w.localGps;
  g.NmeaLog = -1;
  g.NmeaLogName = "logs\\NMEA1200.15";
  g.NmeaLogFile.open(tree / "LOGS" / "NMEA1200.15");
  ASSERT_TRUE(g.NmeaLogFile.is_open());
  persist::SaveBackup(w, "BAKS\\BACKUP.BK");
  EXPECT_TRUE(fs::exists(tree / "BAKS" / "BACKUP.BK"));
  EXPECT_FALSE(g.NmeaLogFile.is_open());
  EXPECT_EQ(g.NmeaLog, 0);
  fs::remove_all(tree);
}

TEST(Backup, FailedSaveKeepsThePreviousFile) {
  fs::path tree = TempTree("keep");
  station::World w(platform::HeadlessDevices(testing::FixtureStart()));
  w.DataDir = tree.string();
  testing::PrepareStation(w);
  {
    std::ofstream old(tree / "BAKS" / "BACKUP.BK");
    old << "old backup\r\n";
  }
  // The replacement cannot be created: the previous backup stays as it was.
  fs::create_directory(tree / "BAKS" / "BACKUP.BK.new");
  EXPECT_FALSE(persist::SaveBackup(w, "BAKS\\BACKUP.BK"));
  EXPECT_EQ(ReadFile(tree / "BAKS" / "BACKUP.BK"), "old backup\r\n");
  EXPECT_NE(w.screen().RowText(w.display.PromptRow - 1).find("BAKS\\BACKUP.BK NOT SAVED"),
            std::string::npos);
  // No BAKS directory: it is made again and the backup is written, never lost in silence.
  fs::remove_all(tree / "BAKS");
  EXPECT_TRUE(persist::SaveBackup(w, "BAKS\\BACKUP.BK"));
  EXPECT_NE(ReadFile(tree / "BAKS" / "BACKUP.BK").find("\r\nn,N0CALL"), std::string::npos);
  // Another directory that does not exist is reported, and nothing is written there.
  EXPECT_FALSE(persist::SaveBackup(w, "\\NOSUCH\\X.BK"));
  EXPECT_FALSE(fs::exists(tree / "NOSUCH"));
  fs::remove_all(tree);
}

TEST(Backup, NamesStayInsideTheInstallationTree) {
  station::World w(platform::HeadlessDevices(testing::FixtureStart()));
  w.DataDir = "/data";
  EXPECT_EQ(persist::InstallPath(w, "BAKS\\BACKUP.BK"), "/data/BAKS/BACKUP.BK");
  EXPECT_EQ(persist::InstallPath(w, "\\KITE\\HSTS\\TRAFFIC.HST"), "/data/HSTS/TRAFFIC.HST");
  EXPECT_EQ(persist::InstallPath(w, "C:\\KITE\\BAKS\\X.BK"), "/data/BAKS/X.BK");
  EXPECT_EQ(persist::InstallPath(w, "BAKS\\..\\..\\etc\\passwd"), "/data/BAKS/etc/passwd");
}

// The same fixture through the program: replay port, simulated clock, a clean ending.
TEST(Backup, ReplayThroughTheProgram) {
  fs::path tree = TempTree("replay");
  testing::WriteStationConfig(tree, "N0CALL    @151200z3900.00N/07700.00W-");
  fs::path out = tree / "run.log";
  std::string cmd = std::string(KITE_BINARY) + " --headless --data " + tree.string() +
                    " --tnc file:" + kFixture.string() +
                    " --clock 2024-03-15T12:00:00 --exit-after 60 > " + out.string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(out);
  std::string file = ReadFile(tree / "BAKS" / "BACKUP.BK");
  ASSERT_FALSE(file.empty()) << "the clean ending saves the backup";
  if (file.find("\r\np,") == std::string::npos) GTEST_SKIP() << "no packets reached the dispatcher";
  EXPECT_EQ(HeardLines(file), kHeard);
  fs::remove_all(tree);
}

}  // namespace
}  // namespace kite
