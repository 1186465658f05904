// Reading a backup back: the own file restores every table exactly, another station's file or
// an append leaves the messages (and on an append the traffic and counts) alone, and a damaged
// file loads what it can.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "persist/backup.h"
#include "persist/temp_tree.h"
#include "platform/kite_error.h"
#include "receive/receive_line.h"
#include "station/basic.h"
#include "support/process.h"
#include "support/station_tree.h"
#include "support/station_world.h"

namespace kite {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

const fs::path kFixture = fs::path(KITE_SOURCE_DIR) / "tests/persist/fixtures/receive_replay.txt";

struct Tree {
  fs::path root;
  explicit Tree(const std::string& what) : root(testing::FreshTestDir(what)) {
    fs::create_directories(root / "BAKS");
  }
  ~Tree() { fs::remove_all(root); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(root / "BAKS" / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return ReadFile(root / "BAKS" / name); }
};

std::unique_ptr<station::World> Fresh(const Tree& t) {
  auto w = std::make_unique<station::World>(platform::HeadlessDevices(testing::FixtureStart()));
  w->DataDir = t.root.string();
  testing::PrepareStation(*w);
  return w;
}

// A station that has heard the fixture and holds messages, traffic and DX lines.
void Fill(station::World& w) {
  w.map.CenterLat = 49.1f;
  w.map.CenterLon = -72.5f;
  w.map.ViewRange = 64;
  testing::ReceiveReplay(w, ReadFile(kFixture));
  for (int i = 1; i <= receive::MsgCapacity; ++i)
    w.decode.TrafficTable[i] = "traffic " + std::to_string(i);
  w.decode.TrafficIndex = 7;
  w.decode.DxTable[0] = "own resource line";
  w.decode.DxTable[3] = "W3LPL:    14025.0  K1ABC        up 5       1234Z";
  w.msg.TxMsgCount = 2;
  w.msg.TxMsgTable[1] = "To K1ABC    :see you at the net{10}";
  w.msg.TxMsgTable[2] = "To BLN1     :Net tonight 8pm    {11}";
  w.msg.RxMsgCount = 1;
  w.msg.RxMsgTable[1] = "AB1CD    151200 hello there{05";
}

void ExpectSameTables(const station::World& a, const station::World& b) {
  const auto &ta = a.stations, &tb = b.stations;
  ASSERT_EQ(ta.StationCount, tb.StationCount);
  for (int i = 1; i <= ta.StationCount; ++i) {
    EXPECT_EQ(ta.record[i].Text(), tb.record[i].Text()) << i;
    EXPECT_EQ(ta.path[i].Text(), tb.path[i].Text()) << i;
  }
  for (int i = 0; i <= ta.StationCount; ++i) EXPECT_EQ(ta.hourly[i].Text(), tb.hourly[i].Text());
  ASSERT_EQ(a.status.StatusCount, b.status.StatusCount);
  for (int i = 0; i <= a.status.StatusCount; ++i)
    EXPECT_EQ(a.status.line[i].Text(), b.status.line[i].Text());
  ASSERT_EQ(a.log.LogCount, b.log.LogCount);
  for (int i = 1; i <= a.log.LogCount; ++i) EXPECT_EQ(a.log.line[i].Text(), b.log.line[i].Text());
  EXPECT_EQ(a.map.CenterLat, b.map.CenterLat);
  EXPECT_EQ(a.map.CenterLon, b.map.CenterLon);
  EXPECT_EQ(a.map.ViewRange, b.map.ViewRange);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.decode.DxTable[i].Text(), b.decode.DxTable[i].Text());
}

TEST(LoadBackup, TheOwnFileRestoresEveryTableAndSavesBackTheSameBytes) {
  Tree tree("load_own");
  auto w = Fresh(tree);
  Fill(*w);
  persist::SaveBackup(*w, "BAKS\\BACKUP.BK");
  std::string first = tree.Read("BACKUP.BK");
  ASSERT_GT(w->stations.StationCount, 5);

  auto v = Fresh(tree);
  persist::LoadBackup(*v, "BACKUP");
  // Records reloaded are the same but for the reload mark "*" for "+" and "_" in column 11.
  for (int i = 1; i <= w->stations.StationCount; ++i) {
    char c = w->stations.record[i].At(11);
    if (c == '+' || c == '_') w->stations.record[i].SetAt(11, '*');
  }
  ExpectSameTables(*w, *v);
  EXPECT_EQ(v->msg.TxMsgCount, 2);
  EXPECT_EQ(v->msg.TxMsgTable[2], w->msg.TxMsgTable[2]);
  EXPECT_EQ(v->msg.TxMsgInterval[1], 120);
  EXPECT_GE(v->msg.TxMsgDue[1], v->Now());
  EXPECT_LE(v->msg.TxMsgDue[1], v->Now() + 60);
  EXPECT_EQ(v->msg.RxMsgCount, 1);
  EXPECT_EQ(v->msg.RxMsgTable[1], w->msg.RxMsgTable[1]);
  EXPECT_EQ(v->keys.QueuedKey, "R");       // the message page opens next
  EXPECT_EQ(v->settings.FadeMinutes, 80);  // the own backup keeps fading on
  // The traffic comes back oldest first: the slot written last is the 40th.
  EXPECT_EQ(v->decode.TrafficIndex, 40);
  EXPECT_EQ(v->decode.TrafficTable[1].Trimmed(), "traffic 8");
  EXPECT_EQ(v->decode.TrafficTable[40].Trimmed(), "traffic 7");

  persist::SaveBackup(*v, "BAKS\\BACKUP.BK");
  EXPECT_EQ(tree.Read("BACKUP.BK"), first);
}

TEST(LoadBackup, AnotherStationsFileAndAppends) {
  Tree tree("load_other");
  auto w = Fresh(tree);
  Fill(*w);
  persist::SaveBackup(*w, "BAKS\\OTHER.BK");
  // Another station's file: its own status line is not this station's, so it is kept as a
  // heard line and the messages stay out; fading stops for a while.
  std::string other = tree.Read("OTHER.BK");
  auto at = other.find("l,N0CALL ");
  ASSERT_NE(at, std::string::npos);
  other.replace(at, 9, "l,K9XYZ  ");
  tree.Write("OTHER.BK", other);
  auto v = Fresh(tree);
  persist::LoadBackup(*v, "OTHER");
  EXPECT_EQ(v->stations.StationCount, w->stations.StationCount);
  EXPECT_EQ(v->status.StatusCount, w->status.StatusCount + 1);
  EXPECT_EQ(v->msg.TxMsgCount + v->msg.RxMsgCount, 0);
  EXPECT_EQ(v->keys.QueuedKey, "");
  EXPECT_EQ(v->settings.FadeMinutes, 0);
  EXPECT_EQ(v->decode.TrafficIndex, 40);

  // Appended to tables that hold stations: no messages, traffic or hourly counts.
  auto u = Fresh(tree);
  u->stations.StationCount = 1;
  u->stations.record[1] = "K1KEEP    @151200z4000.00N/07500.00W-";
  u->stations.hourly[1] = "!";
  persist::SaveBackup(*w, "BAKS\\BACKUP.BK");
  persist::LoadBackup(*u, "BACKUP.BK");
  EXPECT_EQ(u->stations.StationCount, 1 + w->stations.StationCount);
  EXPECT_EQ(u->stations.record[2].Text(), w->stations.record[1].Text());
  EXPECT_EQ(u->stations.hourly[1].Trimmed(), "!");
  EXPECT_EQ(u->msg.TxMsgCount + u->msg.RxMsgCount, 0);
  EXPECT_EQ(u->decode.TrafficIndex, 0);
}

TEST(LoadBackup, MissingFileIsAFileError) {
  Tree tree("load_missing");
  auto w = Fresh(tree);
  try {
    persist::LoadBackup(*w, "NOSUCH");
    ADD_FAILURE() << "no error";
  } catch (const KiteError& e) {
    EXPECT_EQ(e.number(), errclass::kFileNotFound);
  }
}

TEST(LoadBackup, ControlTagsAndFullTables) {
  Tree tree("load_tags");
  std::string file =
      "p,K1AAA     +151200z4000.00N/07500.00W-\r\n"
      "p,K1BBB     _151200z4000.00N/07500.00W-\r\n"
      "f,COPY.BK\r\n"
      "f,..\\..\\CFIG860.KIT\r\n"
      "z,\r\n"
      "p,K1CCC     @151200z4000.00N/07500.00W-\r\n"
      "e,\r\n"
      "p,K1DDD     @151200z4000.00N/07500.00W-\r\n";
  tree.Write("TAGS.BK", file);
  auto w = Fresh(tree);
  persist::LoadBackup(*w, "TAGS");
  EXPECT_EQ(w->stations.StationCount, 1);  // cleared by "z,", and nothing after "e,"
  EXPECT_EQ(w->stations.record[1].Cols(1, 11), "K1CCC     @");
  // "f," saved what was loaded so far, with the reload marks; a name with a path is refused.
  std::string copy = tree.Read("COPY.BK");
  EXPECT_NE(copy.find("p,K1AAA     *151200z"), std::string::npos) << copy;
  EXPECT_NE(copy.find("p,K1BBB     *151200z"), std::string::npos);
  EXPECT_FALSE(fs::exists(tree.root / "CFIG860.KIT"));

  // More lines than a table holds overwrite its last slot.
  std::string many;
  for (int i = 1; i <= 200; ++i) many += "p,K" + std::to_string(1000 + i) + "\r\n";
  for (int i = 1; i <= 200; ++i) many += "a,log " + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 20; ++i) many += "x,dx " + std::to_string(i) + "\r\n";
  tree.Write("MANY.BK", many);
  auto v = Fresh(tree);
  persist::LoadBackup(*v, "MANY");
  EXPECT_EQ(v->stations.StationCount, station::MaxStations);
  EXPECT_EQ(v->stations.record[station::MaxStations].Trimmed(), "K1200");
  EXPECT_EQ(v->log.LogCount, station::MaxStatus);
  EXPECT_EQ(v->log.line[station::MaxStatus].Trimmed(), "log 200");
  EXPECT_EQ(v->decode.DxTable[9].Trimmed(), "dx 20");
}

TEST(LoadBackup, DamagedFilesLoadWhatTheyCan) {
  struct Case {
    const char* name;
    std::string bytes;
    int stations;
    std::string problem;  // what the load says of the file, empty when it read every line
  };
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xff);
  const int binary_lines = static_cast<int>(std::count(binary.begin(), binary.end(), '\n')) + 1;
  const std::string all = std::to_string(binary_lines);
  const Case cases[] = {
      // The record cut before its line end is not taken for a station.
      {"truncated", "c, 49.1 ,-72.5 , 64 \r\np,K1AAA     @151200z40", 0,
       "BAD: 1 of 2 lines loaded, line 2 unreadable"},
      {"cut at a line end", "c, 49.1 ,-72.5 , 64 \r\np,K1AAA     @151200z\r\n", 1,
       "BAD: 2 of 2 lines loaded, the file ends after line 2"},
      {"binary", binary, 0, "BAD: 0 of " + all + " lines loaded, line 1 unreadable"},
      {"binary after a good line", "p,K1AAA     @151200z\r\n" + binary, 1,
       "BAD: 1 of " + std::to_string(binary_lines + 1) + " lines loaded, line 2 unreadable"},
      {"over-long line", "p," + std::string(1 << 20, 'X') + "\r\np,K1BBB\r\n", 1,
       "BAD: 1 of 2 lines loaded, line 1 unreadable"},
      {"no line ends", std::string(1 << 20, 'p'), 0, "BAD: 0 of 1 lines loaded, line 1 unreadable"},
      {"bad view", "c,1e30,nan,-5\r\nc,\r\nc,,\r\np,K1AAA\r\n", 1,
       "BAD: 1 of 4 lines loaded, line 1 unreadable"},
      {"short tags", "p\r\n,\r\n\r\np,\r\nn\r\n", 1, "BAD: 1 of 5 lines loaded, line 1 unreadable"},
      {"a whole file ended by its e-line", "c, 49.1 ,-72.5 , 64 \r\np,K1AAA\r\ne,\r\njunk", 1, ""},
  };
  for (const auto& c : cases) {
    Tree tree("load_damaged");
    tree.Write("BAD.BK", c.bytes);
    auto w = Fresh(tree);
    float lat = w->map.CenterLat;
    persist::LoadBackup(*w, "BAD");
    EXPECT_EQ(w->stations.StationCount, c.stations) << c.name;
    EXPECT_EQ(w->persist.BackupProblem, c.problem) << c.name;
    for (int i = 1; i <= w->stations.StationCount; ++i)
      EXPECT_LE(w->stations.record[i].Text().size(), 80u) << c.name;
    std::string name = c.name;
    float want = name == "truncated" || name == "cut at a line end" || name[0] == 'a' ? 49.1f : lat;
    EXPECT_FLOAT_EQ(w->map.CenterLat, want) << c.name;
  }
}

}  // namespace
}  // namespace kite

namespace kite {
namespace {

// The whole program: a replay, a clean ending, and a restart that restores the station; "/N"
// starts empty.
TEST(LoadBackup, ARestartKeepsTheStation) {
  fs::path tree = testing::FreshTestDir("restart");
  fs::create_directories(tree / "BAKS");
  testing::WriteStationConfig(tree, "N0CALL    @151200z3900.00N/07700.00W-");
  fs::path empty = tree / "quiet.txt";
  std::ofstream(empty) << "~wait 1\n";
  auto run = [&](const std::string& traffic, const std::string& switches) {
    std::vector<std::string> args = {KITE_BINARY,    "--headless",
                                     "--data",       tree.string(),
                                     "--tnc",        "file:" + traffic,
                                     "--clock",      "2024-03-15T12:00:00",
                                     "--exit-after", "60"};
    if (!switches.empty()) args.insert(args.begin() + 1, switches);
    return testing::Run(args, 30);
  };
  ASSERT_EQ(run(kFixture.string(), ""), 0);
  std::string first = ReadFile(tree / "BAKS" / "BACKUP.BK");
  ASSERT_NE(first.find("\r\np,AB1CD    "), std::string::npos) << first;
  ASSERT_EQ(run(empty.string(), ""), 0);
  EXPECT_EQ(ReadFile(tree / "BAKS" / "BACKUP.BK"), first);
  ASSERT_EQ(run(empty.string(), "/N"), 0);
  std::string fresh = ReadFile(tree / "BAKS" / "BACKUP.BK");
  EXPECT_EQ(fresh.find("\r\np,"), std::string::npos) << fresh;
  EXPECT_FALSE(fs::exists(tree / "BAKS" / "BACKUP.BK.new"));
  fs::remove_all(tree);
}

}  // namespace
}  // namespace kite
