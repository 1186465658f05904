// The whole program keeps its picture across a restart: after traffic with a moving station,
// objects, statuses and held messages, FILE-Save and FILE-Quit write the backup (and, for the
// save asked for by name, the track history and the log), and the next start restores every
// station, object, path, hourly count, status, log and message line. Another station's file
// brings no messages, and a file appended to the tables brings no messages, traffic or counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persist/temp_tree.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace kite {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

const std::string kFixture = KITE_SOURCE_DIR "/tests/persist/fixtures/round_trip_replay.txt";

// A backup this station saved before: held messages, a station with its counts, traffic.
std::string StartBackup(const std::string& own_call) {
  std::string b = "c, 49.1 , 72 , 16 \r\nl," + own_call + " 211000 \r\n";
  b += "l,K9OLD     211000 >old status\r\nd,*K9OLD>KITE:\r\n";
  b += "s,To K1ABC    :see you at the net{10}\r\nt,AB1CD    211000 hello there{05\r\n";
  b += "p,K9OLD     @211000z4900.00N/07200.00W-old\r\na,K9OLD     211000 >old status\r\n";
  for (int i = 1; i < 40; ++i) b += "r,\r\n";
  b += "r,K9OLD>K1ABC: traffic\r\n";
  b += "n,N0CALL   \r\nn,K9OLD    ! !#\r\n";
  for (int i = 0; i < 10; ++i) b += "x,\r\n";
  return b;
}

struct Tree {
  fs::path root;
  explicit Tree(const std::string& what) : root(testing::FreshTestDir(what)) {
    testing::CopyShippedTree(root);
    testing::WriteStationConfig(root, "N0CALL    @211405z4903.00N/07200.00W-", 0,
                                [](station::World& w) {
                                  w.map.CenterLat = 49.1f;
                                  w.map.CenterLon = 72;
                                  w.map.ViewRange = 16;
                                });
  }
  ~Tree() { fs::remove_all(root); }
  fs::path Path(const std::string& rel) const { return root / rel; }
  void Write(const std::string& rel, const std::string& bytes) const {
    std::ofstream(Path(rel), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string Read(const std::string& rel) const { return ReadFile(Path(rel)); }
  // One run of the station at 21 May 14:05, its TNC port playing `replay`.
  int Run(const std::string& keys, const std::string& replay, double seconds) const {
    Write("keys.txt", keys);
    std::string port = replay;
    if (port.empty()) {
      Write("quiet.txt", "~ nothing heard\n");
      port = Path("quiet.txt").string();
    }
    return testing::Run({KITE_BINARY, "--headless", "--data", root.string(), "--tnc",
                         "file:" + port, "--clock", "2024-05-21T14:05:00", "--keys",
                         Path("keys.txt").string(), "--exit-after", std::to_string(seconds)},
                        120);
  }
};

std::vector<std::string> Lines(const std::string& text, const std::string& tag = "") {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (tag.empty() || line.rfind(tag, 0) == 0) out.push_back(line);
  }
  return out;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A reloaded object or kill stands as reloaded ("*" in column 11).
std::string AsReloaded(std::string file) {
  std::string out;
  for (std::string& line : Lines(file)) {
    if (line.rfind("p,", 0) == 0 && line.size() > 12 && (line[12] == '+' || line[12] == '_'))
      line[12] = '*';
    out += line + "\r\n";
  }
  return out;
}

TEST(RoundTrip, SaveAndQuitThenARestartRestoresEveryTable) {
  Tree t("round-trip");
  t.Write("BAKS/BACKUP.BK", StartBackup("N0CALL   "));
  ASSERT_EQ(t.Run("<wait 100>FSB<Enter><wait 3>FQ<Enter><wait 3>", kFixture, 200), 0);
  const std::string first = t.Read("BAKS/BACKUP.BK");
  // What was heard and what the station held before.
  for (const char* part :
       {"p,K1ABC     !211406z4907.50N/07205.75W>090/030Mobile", "p,BRIDGE    *211405z",
        "p,CAMP      -211406z", "p,W9XYZ     =", "p,K9OLD     @211000z",
        "d,*W9XYZ>KITE,WIDE2-1:", "l,AB1CD     ", "a,AB1CD     ", "a,K9OLD     211000 >old status",
        "s,To K1ABC    :see you at the net{10}", "t,AB1CD    211000 hello there{05",
        "r,K9OLD>K1ABC: traffic", "n,K9OLD     ! !#"})  // one hour on: the counts moved one slot
    EXPECT_TRUE(Has(first, part)) << part << "\n" << first;
  // The save asked for by name wrote the track history and the log as well.
  std::string history = t.Read("HSTS/TK211406.HST");
  EXPECT_TRUE(Has(history, "K1ABC     !211405z4905.50N/07203.75W>090/030Mobile\r\n")) << history;
  EXPECT_TRUE(Has(t.Read("LOGS/BL211406.LOG"), "K9OLD     211000 >old status\r\n"));

  // The next start restores it all: its own ending saves the same tables again.
  ASSERT_EQ(t.Run("<wait 3>", "", 10), 0);
  EXPECT_EQ(t.Read("BAKS/BACKUP.BK"), AsReloaded(first));
}

TEST(RoundTrip, AnotherStationsFileBringsNoMessages) {
  Tree t("round-trip-other");
  t.Write("BAKS/BACKUP.BK", StartBackup("K9XYZ    "));
  ASSERT_EQ(t.Run("<wait 3>", "", 10), 0);
  const std::string after = t.Read("BAKS/BACKUP.BK");
  EXPECT_TRUE(Has(after, "p,K9OLD     @211000z")) << after;
  EXPECT_TRUE(Has(after, "l,K9XYZ     211000")) << after;  // a heard station's status now
  EXPECT_TRUE(Has(after, "r,K9OLD>K1ABC: traffic")) << after;
  EXPECT_TRUE(Lines(after, "s,").empty()) << after;
  EXPECT_TRUE(Lines(after, "t,").empty()) << after;
}

// FILE Appnd merges a file into tables that hold stations: its stations, paths, statuses and
// log come in; its messages, traffic and hourly counts do not. FILE Load empties the tables
// first, and a name that is not there keeps them.
TEST(RoundTrip, AppendAndLoadThroughTheFileMenu) {
  Tree t("round-trip-append");
  t.Write("BAKS/OTHER.BK", StartBackup("N0CALL   "));
  ASSERT_EQ(t.Run("<wait 20>FAOTHER<Enter><wait 3>", kFixture, 30), 0);
  std::string after = t.Read("BAKS/BACKUP.BK");
  EXPECT_TRUE(Has(after, "p,K1ABC     !")) << after;
  EXPECT_TRUE(Has(after, "p,K9OLD     @211000z")) << after;
  EXPECT_TRUE(Has(after, "a,K9OLD     211000 >old status")) << after;
  EXPECT_TRUE(Has(after, "n,K9OLD    \r\n")) << after;  // no counts came with it
  EXPECT_FALSE(Has(after, "traffic")) << after;
  EXPECT_TRUE(Lines(after, "s,").empty()) << after;
  EXPECT_TRUE(Lines(after, "t,").empty()) << after;

  ASSERT_EQ(t.Run("<wait 20>FLNOSUCH<Enter><wait 3>FLOTHER<Enter><wait 3>", kFixture, 30), 0);
  after = t.Read("BAKS/BACKUP.BK");
  // The heard stations before the load are gone; the file's are there, with its messages.
  EXPECT_FALSE(Has(after, "p,K1ABC     !")) << after;
  EXPECT_TRUE(Has(after, "p,K9OLD     @211000z")) << after;
  EXPECT_TRUE(Has(after, "t,AB1CD    211000 hello there{05")) << after;
  EXPECT_TRUE(Has(after, "n,K9OLD     ! !#")) << after;  // and the hour moved on since
}

// FILE-Save at 14:05 on the 21st offers BK211405.BK in BAKS, with the track history and the
// log beside it; the answer T writes the station records as plain lines to the watch-point
// file.
TEST(RoundTrip, FileSaveNamesAndTheWatchPointFile) {
  Tree t("round-trip-save");
  ASSERT_EQ(t.Run("<wait 20>FS<Enter><wait 3>FST<Enter><wait 3>", kFixture, 30), 0);
  EXPECT_TRUE(Has(t.Read("BAKS/BK211405.BK"), "\r\np,K1ABC     !211405z4903.50N/07201.75W>"));
  EXPECT_TRUE(Has(t.Read("HSTS/TK211405.HST"), "K1ABC     !211405z4903.50N/07201.75W>"));
  EXPECT_TRUE(Has(t.Read("LOGS/BL211405.LOG"), "AB1CD     211405 >Net tonight 8pm\r\n"));
  std::vector<std::string> watch = Lines(t.Read("HSTS/TRAFFIC.HST"));
  ASSERT_FALSE(watch.empty());
  EXPECT_EQ(watch[0].rfind("K1ABC     !211405z4903.50N/07201.75W>090/030Mobile", 0), 0u)
      << watch[0];
  for (const std::string& line : watch) EXPECT_NE(line.substr(0, 2), "p,") << line;
}

}  // namespace
}  // namespace kite
