// The track history and log files: written when logging is on or the save was asked for by
// name, the track memory emptied or its 10 oldest lines dropped; a second save within a minute
// adds to the history file; a full track memory is written out by the station update.
#include "persist/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "persist/backup.h"
#include "persist/temp_tree.h"
#include "receive/receive_line.h"
#include "station/basic.h"
#include "support/station_world.h"

namespace kite {
namespace {

namespace fs = std::filesystem;

// A station on 21 May at 14:05 (local) with a tree of its own.
struct Station {
  // The tree is declared before the world, so it is built first and destroyed last, and the world
  // never outlives the directory it points to. The constructor sets DataDir before it prepares the
  // station.
  testing::TempTree tree;
  station::World w{platform::HeadlessDevices({2024, 5, 21, 14, 5, 0})};
  Station() {
    w.DataDir = tree.root();
    testing::PrepareStation(w);
  }
  void Track(int n) {
    for (int i = 1; i <= n; ++i) {
      // The count goes up before the line is stored because the memory counts from 1: the newest
      // line sits at index TrackCount, and a count of 0 means empty.
      w.track.TrackCount += 1;
      w.track.line(w.track.TrackCount) = "K1ABC     @211405z4903." +
                                         std::string(i < 10 ? "0" : "") + std::to_string(i % 100) +
                                         "N/07201.75W>track " + std::to_string(i);
    }
  }
  // Fills the log in the same way, also counted from 1.
  void Log(int n) {
    for (int i = 1; i <= n; ++i) {
      w.log.LogCount += 1;
      w.log.line[w.log.LogCount] = "K1ABC     211405 >status " + std::to_string(i);
    }
  }
};

struct SaveCase {
  const char* name;
  bool logging_on;
  const char* answer;  // the save dialogue's answer
  // Covers the history file and the log file together, since one save either writes both or
  // neither.
  bool files_written;
};

class SaveWithBackup : public ::testing::TestWithParam<SaveCase> {};

// Runs the whole save with 25 track lines and 3 log lines. SaveBackupAs must succeed in every
// case, so a history that is not written is no error.
TEST_P(SaveWithBackup, WritesTheHistoryAndLogOrDropsTheOldestTrack) {
  const SaveCase& c = GetParam();
  Station s;
  // The setting is a number: -1 stands for on and 0 for off.
  s.w.settings.LoggingOn = c.logging_on ? -1 : 0;
  s.Track(25);
  s.Log(3);
  ASSERT_TRUE(persist::SaveBackupAs(s.w, c.answer));
  // The name comes from the station's clock as day, hour and minute: the 21st at 14:05 gives
  // 211405, after TK for the track and BL for the log.
  EXPECT_EQ(s.tree.Exists("HSTS/TK211405.HST"), c.files_written);
  EXPECT_EQ(s.tree.Exists("LOGS/BL211405.LOG"), c.files_written);
  if (c.files_written) {
    EXPECT_EQ(s.w.track.TrackCount, 0);
    std::string history = s.tree.Read("HSTS/TK211405.HST");
    // A search that may only start at position 0 tests for a prefix, so the oldest line has to
    // come first in the file.
    EXPECT_EQ(history.rfind("K1ABC     @211405z4903.01N/07201.75W>track 1\r\n", 0), 0u);
    EXPECT_NE(history.find("track 25\r\n"), std::string::npos);
    EXPECT_EQ(s.tree.Read("LOGS/BL211405.LOG"),
              "K1ABC     211405 >status 1\r\nK1ABC     211405 >status 2\r\n"
              "K1ABC     211405 >status 3\r\n");
    // The log remembers how far it was saved.
    EXPECT_EQ(station::RTrim(s.w.log.LogSavedMark), "K1ABC     211405 >status 2");
  } else {
    // Nothing written: the 10 oldest track lines made room, the others moved down.
    EXPECT_EQ(s.w.track.TrackCount, 15);
    EXPECT_EQ(station::RTrim(s.w.track.line(1).Text()),
              "K1ABC     @211405z4903.11N/07201.75W>track 11");
    // The log was not written, so no mark may be set.
    EXPECT_TRUE(s.w.log.LogSavedMark.empty());
  }
  EXPECT_FALSE(s.w.persist.ExplicitSave);  // the next save is an ordinary one again
}

// With logging off, the default name and the answer B both count as ordinary saves, and only
// another name writes the files. With logging on, the default name is enough.
INSTANTIATE_TEST_SUITE_P(Cases, SaveWithBackup,
                         ::testing::Values(SaveCase{"LogOffDefaultName", false, "BACKUP.BK", false},
                                           SaveCase{"LogOffAnswerB", false, "B", false},
                                           SaveCase{"LogOffOtherName", false, "BK211405.BK", true},
                                           SaveCase{"LogOnDefaultName", true, "BACKUP.BK", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Dropping 10 lines from a memory of 4 must stop at 0 and not leave a negative count. The second
// half turns logging on with nothing stored, where a save must not leave empty files behind.
TEST(SaveTrack, FewerThanTenLinesAreAllDroppedAndAnEmptyMemoryWritesNothing) {
  Station s;
  s.Track(4);
  persist::SaveTrack(s.w);
  EXPECT_EQ(s.w.track.TrackCount, 0);
  s.w.settings.LoggingOn = -1;
  persist::SaveTrack(s.w);
  persist::SaveLog(s.w);
  // This also covers the first save: its four lines were dropped, not written.
  EXPECT_FALSE(s.tree.Exists("HSTS/TK211405.HST"));
  EXPECT_FALSE(s.tree.Exists("LOGS/BL211405.LOG"));
}

TEST(SaveTrack, ASecondSaveWithinTheMinuteAddsToTheFile) {
  Station s;
  s.w.settings.LoggingOn = -1;
  s.Track(2);
  persist::SaveTrack(s.w);
  // Numbering starts again at 1, so the added line has the same text as the first one. The
  // expected file therefore ends with track 1 a second time; a file written afresh would hold that
  // line alone.
  s.Track(1);
  persist::SaveTrack(s.w);
  EXPECT_EQ(s.tree.Read("HSTS/TK211405.HST"),
            "K1ABC     @211405z4903.01N/07201.75W>track 1\r\n"
            "K1ABC     @211405z4903.02N/07201.75W>track 2\r\n"
            "K1ABC     @211405z4903.01N/07201.75W>track 1\r\n");
}

TEST(SaveTrack, AMissingHistoryDirectoryIsMadeAgain) {
  Station s;
  s.w.settings.LoggingOn = -1;
  // The directories go only after the station is set up, so the saves themselves have to make them
  // again.
  fs::remove_all(s.tree.path("HSTS"));
  fs::remove_all(s.tree.path("LOGS"));
  s.Track(1);
  s.Log(1);
  persist::SaveTrack(s.w);
  persist::SaveLog(s.w);
  EXPECT_TRUE(s.tree.Exists("HSTS/TK211405.HST"));
  EXPECT_TRUE(s.tree.Exists("LOGS/BL211405.LOG"));
}

// Reports of one moving station through the receive step: the 159th track line finds the
// memory full, and with logging on the history file takes the whole memory.
TEST(SaveTrack, AFullTrackMemoryIsWrittenByTheStationUpdate) {
  for (bool logging : {true, false}) {
    SCOPED_TRACE(logging ? "logging on" : "logging off");
    Station s;
    s.w.settings.LoggingOn = logging ? -1 : 0;
    for (int i = 0; i < 160; ++i) {
      std::string minutes = station::Right("0" + std::to_string(i % 60), 2);
      // Each report lies one minute of latitude north of the last, so the station keeps moving and
      // each report adds a track line. For example, i = 75 gives 40 + 1 degrees and 15 minutes, or
      // 4115.00.
      std::string lat = std::to_string(40 + i / 60) + minutes + ".00";
      receive::ReceiveLine(s.w, "K1ABC>KITE:!" + lat + "N/07500.00W>moving");
      s.w.clock().Sleep(31);
    }
    if (logging) {
      std::string history = s.tree.Read("HSTS/TK211405.HST");
      // One line feed ends each record, so this counts records. The 159 lines in the file and the
      // 1 left in memory make up the 160 reports.
      EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 159);
      EXPECT_EQ(s.w.track.TrackCount, 1);
    } else {
      EXPECT_FALSE(s.tree.Exists("HSTS/TK211405.HST"));
      // Without logging the full memory loses its 10 oldest lines, 159 - 10 = 149, and the last
      // report brings it to 150.
      EXPECT_EQ(s.w.track.TrackCount, 150);
    }
  }
}

struct ReplayCase {
  const char* name;
  // The name as the operator types it; a bare TK211405 is found as HSTS/TK211405.HST, and OLD.BK
  // in BAKS.
  const char* answer;
  const char* file;  // where the file lies in the tree
  const char* text;
  std::vector<std::string> records;
};

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, ReadsTheRecordsOfAHistoryFileOrABackup) {
  const ReplayCase& c = GetParam();
  Station s;
  s.tree.Write(c.file, c.text);
  std::vector<station::StationRecord> records;
  ASSERT_EQ(persist::OpenReplay(s.w, c.answer, records), persist::ReplayOpened::kRecords);
  std::vector<std::string> got;
  for (const auto& r : records) got.push_back(r.Trimmed());
  EXPECT_EQ(got, c.records);
  // The answer is kept as typed, not as the path it was resolved to.
  EXPECT_EQ(s.w.persist.ReplayFile, c.answer);
}

// A history file holds bare records, while a backup marks its station records with "p,", which is
// cut off. The K9LATE record follows an "a," line and is not among the expected ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, Replay,
    ::testing::Values(
        ReplayCase{"HistoryFile",
                   "TK211405",
                   "HSTS/TK211405.HST",
                   "K1ABC     @211405z4903.01N/07201.75W>one\r\n"
                   "K1ABC     @211405z4903.02N/07201.75W>two\r\n",
                   {"K1ABC     @211405z4903.01N/07201.75W>one",
                    "K1ABC     @211405z4903.02N/07201.75W>two"}},
        ReplayCase{"BackupStationLines",
                   "OLD.BK",
                   "BAKS/OLD.BK",
                   "c, 39 , 77 , 64 \r\nl,N0CALL    211405\r\nd,*K1ABC>KITE:\r\n"
                   "p,K1ABC     @211405z4903.01N/07201.75W>one\r\n"
                   "p,AB1CD     @211405z4903.50N/07201.75W>two\r\n"
                   "a,K1ABC     211405 >status\r\np,K9LATE   @211405z4000.00N/07500.00W-\r\n",
                   {"K1ABC     @211405z4903.01N/07201.75W>one",
                    "AB1CD     @211405z4903.50N/07201.75W>two"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryReplay, AMissingFileOrAnOpenNmeaLogReplaysNothing) {
  Station s;
  std::vector<station::StationRecord> records;
  EXPECT_EQ(persist::OpenReplay(s.w, "NOSUCH", records), persist::ReplayOpened::kFileError);
  EXPECT_EQ(persist::OpenReplay(s.w, "", records), persist::ReplayOpened::kFileError);
  // The file exists this time, so the open NMEA log is the only reason left for the refusal.
  s.tree.Write("HSTS/TK1.HST", "K1ABC     @211405z4903.01N/07201.75W>one\r\n");
  s.w.localGps.NmeaLog = -1;
  EXPECT_EQ(persist::OpenReplay(s.w, "TK1", records), persist::ReplayOpened::kNmeaLogOpen);
  // All three refused calls were given the same vector, and none may have put a record in it.
  EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace kite
