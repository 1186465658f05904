// The station and status tables: full-table rule, deletion with its index corrections, status
// lines, the log, the update step's filters and the auto-track rule.
#include "station/station_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "receive/station_update.h"
#include "station/basic.h"
#include "station/log.h"
#include "support/station_world.h"

namespace kite {
namespace {

using station::World;

// Each test builds its own world, so table rows, indices and notices cannot carry over from one
// test to the next.
struct Fresh {
  World w{platform::HeadlessDevices(testing::FixtureStart())};
  Fresh() { testing::PrepareStation(w); }
};

// Fills the table with `n` stations heard long ago, unmarked: "S001" .. .
void Fill(World& w, int n) {
  for (int i = 1; i <= n; ++i) {
    std::string call = "S" + station::ZeroPad(i, 3);
    station::AddStation(w, call);
    // The stamp goes in after AddStation, which writes the current time itself. Left at that, the
    // rows would count as recently heard, and a recent row is spared when the table overflows.
    w.stations.record[w.stations.CurrentStation].Put(12, "140100z", 7);
  }
}

// With 169 rows taken, the next station pushes out S001, every later row moves down by one and the
// newcomer takes row 169. The count therefore stays at 169.
TEST(StationTable, FullTableDropsTheOldestAndShowsTheNoticeOnce) {
  Fresh f;
  World& w = f.w;
  Fill(w, 169);
  ASSERT_EQ(w.stations.StationCount, 169);
  station::AddStation(w, "NEW1");
  EXPECT_EQ(w.stations.StationCount, 169);
  EXPECT_EQ(w.stations.CurrentStation, 169);
  EXPECT_EQ(w.stations.record[1].Cols(1, 9), "S002     ");
  EXPECT_EQ(w.stations.record[169].Trimmed(), "NEW1      @151200z0000.00N/00000.00W/");
  EXPECT_TRUE(w.stations.FullNoticeShown);
  EXPECT_NE(w.screen().RowText(w.display.PromptRow - 3).find("Arrays full."), std::string::npos);
  EXPECT_FLOAT_EQ(w.rx.PathLimit, 39 * 0.97f);
  // The row is wiped so that a second printing of the notice would be visible; the second overflow
  // must leave it blank.
  w.screen().ClearRow(w.display.PromptRow - 3);
  station::AddStation(w, "NEW2");
  EXPECT_EQ(w.stations.StationCount, 169);
  EXPECT_EQ(w.screen().RowText(w.display.PromptRow - 3).find("Arrays full."), std::string::npos);
}

// S001 is dropped, which would bring S002 to row 1 as the next to go. Being marked or recent, it
// is moved behind the other old entries to row 168 instead, S003 becomes row 1 and NEW1 takes row
// 169.
TEST(StationTable, MarkedOrRecentSecondOldestSurvivesAnOverflow) {
  for (bool marked : {true, false}) {
    Fresh f;
    World& w = f.w;
    Fill(w, 169);
    if (marked)
      w.stations.record[2].SetAt(10, 'T');
    else
      w.stations.record[2].Put(12, "151130z", 7);  // heard half an hour ago
    w.stations.HookedStation = -1;
    w.stations.ShownWeatherStation = 2;
    station::AddStation(w, "NEW1");
    EXPECT_EQ(w.stations.StationCount, 169);
    EXPECT_EQ(w.stations.record[168].Cols(1, 9), "S002     ") << marked;
    EXPECT_EQ(w.stations.record[1].Cols(1, 9), "S003     ");
    EXPECT_EQ(w.stations.record[169].Cols(1, 9), "NEW1     ");
    EXPECT_EQ(w.stations.ShownWeatherStation, 168) << "the index follows its station";
  }
}

TEST(StationTable, DeletionShiftsAllFieldsAndCorrectsIndices) {
  Fresh f;
  World& w = f.w;
  Fill(w, 5);
  // Each parallel field gets a value derived from its row number, so a field that failed to shift
  // with the others shows up. After row 2 goes, row 2 must hold the values of old row 3: character
  // 36, interval 13 and time 103.
  for (int i = 1; i <= 5; ++i) {
    w.stations.path[i] = "*S" + station::ZeroPad(i, 3) + ">KITE:";
    w.stations.hourly[i] = std::string(1, static_cast<char>(33 + i));
    w.stations.interval[i] = static_cast<short>(10 + i);
    w.stations.nextTime[i] = 100.0f + i;
  }
  // The indices cover each case around deleted row 2: those above it drop by one (4 to 3, 5 to 4),
  // the one equal to it becomes -1, and the one below it stays at 1. HookedStation is the
  // exception: it is cleared although its station, S003, survives in row 2.
  w.stations.ShownWeatherStation = 4;
  w.stations.WaypointFrom = 5;
  w.stations.WaypointTo = 2;
  w.stations.HookedStation = 3;
  w.loop.LateFixStation = 1;
  station::KillStation(w, 2);
  EXPECT_EQ(w.stations.StationCount, 4);
  EXPECT_EQ(w.stations.record[2].Cols(1, 4), "S003");
  EXPECT_EQ(w.stations.path[2].Trimmed(), "*S003>KITE:");
  EXPECT_EQ(w.stations.hourly[2].At(1), static_cast<char>(36));
  EXPECT_EQ(w.stations.interval[2], 13);
  EXPECT_FLOAT_EQ(w.stations.nextTime[2], 103);
  EXPECT_EQ(w.stations.record[4].Cols(1, 4), "S005");
  EXPECT_EQ(w.stations.ShownWeatherStation, 3);
  EXPECT_EQ(w.stations.WaypointFrom, 4);
  EXPECT_EQ(w.stations.WaypointTo, -1) << "the deleted end of the link is forgotten";
  EXPECT_EQ(w.stations.HookedStation, -1);
  EXPECT_EQ(w.loop.LateFixStation, 1);
  // 999 does not address a row of that number: it deletes row 1, here S001, so S003 moves from row
  // 2 to row 1.
  station::KillStation(w, 999);
  EXPECT_EQ(w.stations.record[1].Cols(1, 4), "S003");
  EXPECT_EQ(w.loop.LateFixStation, -1) << "a held fix of the deleted station is dropped";
  // Row 0 holds the own station, so this call must leave the count at 3.
  station::KillStation(w, 0);
  EXPECT_EQ(w.stations.StationCount, 3) << "the own station is never deleted";
}

// Row 0 is a valid holder of a late fix and differs from -1, which means none. Deleting row 1 must
// neither clear it nor shift it to -1.
TEST(StationTable, DeletionLeavesAHeldFixOfTheOwnStation) {
  Fresh f;
  World& w = f.w;
  Fill(w, 3);
  w.loop.LateFixStation = 0;  // the own GPS fix waits for its VTG sentence
  station::KillStation(w, 999);
  EXPECT_EQ(w.loop.LateFixStation, 0);
  w.loop.LateFixStation = 2;
  station::KillStation(w, 1);
  EXPECT_EQ(w.loop.LateFixStation, 1) << "the held station moved down with its entry";
}

TEST(StationTable, StatusTableKeepsAtMostOneHundredLines) {
  Fresh f;
  World& w = f.w;
  for (int i = 1; i <= 101; ++i) station::AddStatus(w, "C" + station::ZeroPad(i, 3));
  EXPECT_EQ(w.status.StatusCount, 100);
  EXPECT_EQ(w.status.line[1].Cols(1, 4), "C002");
  EXPECT_EQ(w.status.line[100].Text(), station::StatusLine("C101      151200 ").Text());
  EXPECT_EQ(w.rx.PacketLabel, "Add:");
}

// Stations S0, S1, S2 at 1..3 with path lines P0..P2; ordered by stamp they become S1, S0, S2.
void AddThreeOutOfOrder(World& w) {
  const char* stamps[] = {"151000z", "140900z", "151100z"};
  // Row i + 1 matches the station just added only while the table starts empty, so callers use
  // this on a fresh world.
  for (int i = 0; i < 3; ++i) {
    station::AddStation(w, "S" + std::to_string(i));
    w.stations.record[i + 1].Put(12, stamps[i], 7);
    w.stations.path[i + 1] = "P" + std::to_string(i);
  }
}

// The path line must travel with its record: P0 belongs to S0 and follows it to row 2, as does the
// shown weather index.
TEST(StationTable, SortOrdersByStampLatestLast) {
  Fresh f;
  World& w = f.w;
  AddThreeOutOfOrder(w);
  w.stations.ShownWeatherStation = 1;
  station::SortTables(w);
  EXPECT_EQ(w.stations.record[1].Cols(1, 2), "S1");
  EXPECT_EQ(w.stations.record[2].Cols(1, 2), "S0");
  EXPECT_EQ(w.stations.path[2].Trimmed(), "P0");
  EXPECT_EQ(w.stations.record[3].Cols(1, 2), "S2");
  EXPECT_EQ(w.stations.ShownWeatherStation, 2);
}

// Unlike a deletion, a sort keeps the hooked station and moves its index from 2 to 1. WaypointFrom
// and WaypointTo trade values, which catches a correction applied one row at a time that remaps an
// index already changed.
TEST(StationTable, SortKeepsEveryIndexWithItsStation) {
  Fresh f;
  World& w = f.w;
  AddThreeOutOfOrder(w);  // S0 at 1 moves to 2, S1 at 2 moves to 1, S2 stays at 3
  w.stations.WaypointFrom = 1;
  w.stations.WaypointTo = 2;
  w.stations.AlarmStation = 3;
  w.stations.HookedStation = 2;
  w.loop.LateFixStation = 1;
  station::SortTables(w);
  ASSERT_EQ(w.stations.record[1].Cols(1, 2), "S1");
  EXPECT_EQ(w.stations.WaypointFrom, 2);
  EXPECT_EQ(w.stations.WaypointTo, 1);
  EXPECT_EQ(w.stations.AlarmStation, 3);
  EXPECT_EQ(w.stations.HookedStation, 1);
  EXPECT_EQ(w.loop.LateFixStation, 2);
}

TEST(Log, KeepsOneHundredLinesAndPrintsBySelection) {
  Fresh f;
  World& w = f.w;
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("kite_log_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string printed = (dir / "printer.txt").string();
  w.dev.printer = std::make_unique<platform::FilePrinter>(printed);
  // With these two bits set, status lines and messages reach the printer and the bulletin does
  // not.
  w.settings.PrintMode = 0x08 | 0x02;
  for (int i = 1; i <= 101; ++i)
    station::LogAppend(w, "C" + station::ZeroPad(i, 3) + "      151200 >s");
  EXPECT_EQ(w.log.LogCount, 100);
  for (int i = 1; i <= 100; ++i)  // oldest first, every line moved up by one
    EXPECT_EQ(w.log.line[i].Cols(1, 4), "C" + station::ZeroPad(i + 1, 3)) << i;
  EXPECT_TRUE(w.log.LogFull) << "nothing was saved yet";
  station::LogAppend(w, "AB1CD     151200 :N0CALL   :a message");
  station::LogAppend(w, "AB1CD     151200 :BLN1     :a bulletin >B");
  std::ifstream in(printed);
  std::string line;
  int status_lines = 0, messages = 0;
  while (std::getline(in, line)) {
    if (line.find(">s") != std::string::npos) ++status_lines;
    if (line.find("a message") != std::string::npos) ++messages;
    EXPECT_EQ(line.find("a bulletin"), std::string::npos);
  }
  // All 101 are expected although the log holds only 100, because a line is printed when it is
  // appended and not from what the log still keeps.
  EXPECT_EQ(status_lines, 101);
  EXPECT_EQ(messages, 1);
  // The checks above are EXPECTs, which carry on after a failure, so the directory is removed even
  // then.
  std::filesystem::remove_all(dir);
}

TEST(RecordPosition, ColumnsToDegrees) {
  struct {
    const char* pos;  // columns 19-36
    double lat, lon;
  } cases[] = {
      {"4903.50N/07201.75W", 49 + 3.5 / 60, 72 + 1.75 / 60},
      {"4903.50s/07201.75e", -(49 + 3.5 / 60), -(72 + 1.75 / 60)},
      {"4903.  N/07201.  W", 49 + 3.0 / 60, 72 + 1.0 / 60},  // ambiguity reads the lower figure
      {"49  .  N/072  .  W", 49, 72},
      {"0000.00N/00000.00W", 0, 0},
  };
  for (const auto& c : cases) {
    station::StationRecord r("AB1CD     !151200z");
    r.Put(19, c.pos, 18);
    EXPECT_NEAR(station::RecordLatitude(r), c.lat, 1e-9) << c.pos;
    EXPECT_NEAR(station::RecordLongitude(r), c.lon, 1e-9) << c.pos;
  }
}

// Applies a record to a station as the receive step does.
void Apply(World& w, int station, const std::string& record) {
  // UpdateStation takes its input from the world, so both the target row and the incoming record
  // must be in place before the call.
  w.stations.CurrentStation = station;
  w.rx.WorkRecord = record;
  receive::UpdateStation(w);
}

TEST(UpdateStation, MergeMovementAndTrack) {
  Fresh f;
  World& w = f.w;
  station::AddStation(w, "AB1CD");
  int i = w.stations.CurrentStation;
  w.stations.record[i].SetAt(10, 'T');
  w.map.ViewRange = 200;
  Apply(w, i, "AB1CD     !151200z4903.50N/07201.75W>A long comment that goes on");
  EXPECT_EQ(w.track.TrackCount, 1);
  Apply(w, i, "AB1CD     !151201z4903.50N/07201.75W>Short");
  // "Short" overwrites only the first five characters of the old comment, "A lon", so the text
  // resumes at the "g".
  EXPECT_EQ(w.stations.record[i].Trimmed(),
            "AB1CD    T!151201z4903.50N/07201.75W>Shortg comment that goes on")
      << "the end of the longer comment stays; the marker stays";
  EXPECT_EQ(w.track.TrackCount, 2) << "columns 45-75 changed";
  // 0.0005 degrees: no change with the 80-yard filter, a change with the 30-foot one.
  const std::string tail = "/07201.75W>Shortg comment that goes on";
  Apply(w, i, "AB1CD     !151202z4903.50N" + tail);
  EXPECT_EQ(w.track.TrackCount, 2) << "same place, same text";
  // 0.03 minutes of latitude is about 61 yards, which is under the 80-yard filter, so no track
  // point is added.
  Apply(w, i, "AB1CD     !151202z4903.53N" + tail);
  EXPECT_EQ(w.track.TrackCount, 2);
  // The next step is at least another 61 yards, well over 30 feet, so the finer filter lets it
  // through.
  w.stations.PosFilterFine = true;
  Apply(w, i, "AB1CD     !151203z4903.56N" + tail);
  EXPECT_EQ(w.track.TrackCount, 3);
  // A garbled position is skipped.
  Apply(w, i, "AB1CD     !151204z49%3.56N/07201.75W>Garbled");
  // The old stamp shows that the garbled record was dropped whole, not merged up to its bad
  // column.
  EXPECT_EQ(w.stations.record[i].Cols(12, 7), "151203z");
  // "%" in column 10 replaces columns 11-80 completely.
  Apply(w, i, "AB1CD    %@151205z4903.56N/07201.75W_");
  // The tail of the old comment is gone, yet column 10 still holds the station's marker and not
  // the "%".
  EXPECT_EQ(w.stations.record[i].Trimmed(), "AB1CD    T@151205z4903.56N/07201.75W_");
}

TEST(UpdateStation, TrackMemoryNeverOverflows) {
  Fresh f;
  World& w = f.w;
  station::AddStation(w, "AB1CD");
  int i = w.stations.CurrentStation;
  for (int n = 0; n < 400; ++n) {
    // The minutes change on every pass, wrapping from 59 to 0, so each update is a real move. 400
    // of them go far past the limit of 159 track entries.
    std::string lat = station::ZeroPad(n % 60, 2) + ".00N";
    Apply(w, i, "AB1CD     !151200z49" + lat + "/07201.75W>");
    ASSERT_LE(w.track.TrackCount, 159);
  }
}

TEST(UpdateStation, ProximityAlarmForANewStation) {
  Fresh f;
  World& w = f.w;
  // The first station is about 0.0083 degrees north of this point and 0.0008 off in longitude,
  // well inside the alarm distance.
  w.own.OwnLat = 49.05f;
  w.own.OwnLon = 72.03f;
  w.stations.RadarRange = 0.1f;
  w.rx.NewStationFlag = true;
  station::AddStation(w, "AB1CD");
  int i = w.stations.CurrentStation;
  Apply(w, i, "AB1CD     !151200z4903.50N/07201.75W>");
  EXPECT_EQ(w.stations.AlarmStation, i);
  EXPECT_EQ(w.stations.record[i].At(10), 'A');
  station::AddStation(w, "FAR");
  // The flag is set again so that FAR counts as new too; its ten degrees of distance are then what
  // keeps the alarm away.
  w.rx.NewStationFlag = true;
  Apply(w, w.stations.CurrentStation, "FAR       !151200z3903.50N/07201.75W>");
  EXPECT_EQ(w.stations.record[w.stations.CurrentStation].At(10), ' ');
}

// The view stays put while the station is inside it, moves when the station is a little outside,
// and also stays put when the station is far off, as at 1.5 degrees.
TEST(FollowStation, MovesTheViewOnlyWhenTheStationLeavesIt) {
  struct {
    double east;  // degrees east of the centre
    bool moved;
    // Read only when the view moves; the zeros in the other rows are not compared.
    double centre_east_of_station;
  } cases[] = {{0.12, false, 0}, {0.2, true, 0.128}, {1.5, false, 0}};
  for (const auto& c : cases) {
    Fresh f;
    World& w = f.w;
    w.map.CenterLat = 0;
    w.map.CenterLon = 10;
    w.map.ViewRange = 8;
    double lon = 10 - c.east;  // west positive
    EXPECT_EQ(receive::FollowStation(w, 0, lon), c.moved) << c.east;
    if (c.moved) {
      // For 0.2 the station is at 9.8 and the centre goes from 10 to 9.672, past the station on
      // its eastern side.
      EXPECT_NEAR(lon - w.map.CenterLon, c.centre_east_of_station, 1e-5);
      EXPECT_NEAR(w.map.CenterLat, 0, 1e-6);
    } else {
      EXPECT_FLOAT_EQ(w.map.CenterLon, 10);
    }
  }
}

}  // namespace
}  // namespace kite
