// Raw NMEA sentences of other stations: the station record each builds, the symbol it takes,
// and the held fix that waits for the course sentence.
#include "receive/nmea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "station/basic.h"
#include "station/world.h"
#include "support/station_world.h"

namespace kite::receive {
namespace {

// The own station sits in record 0 with a position and symbol that differ from those in the
// sentences, so a decoder that touched the wrong record would show.
station::World MakeWorld() { return testing::MakeWorld("N0CALL    @141000z3859.11N/07629.11W-"); }

// Decodes a monitored packet: the sentence follows the header's ":".
void Packet(station::World& w, std::string line) {
  // Instr counts columns from 1, so c is the column of the ":" and the sentence starts one column
  // later. The call is filled with blanks to the 9 characters that records use.
  int c = station::Instr(7, line, ":");
  std::string src = line.substr(0, static_cast<std::size_t>(station::Instr(4, line, ">") - 1));
  DecodeNmea(w, line, c, station::Left(src + "         ", 9));
}

// A complete packet with header, unlike the two bare sentences below, which get a header from the
// test or arrive as a line of their own.
const std::string kGga =
    "W1XYZ>KITE:$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";
// Has no "*" checksum and is still accepted; the table adds "*00" to it to get a sentence that is
// refused.
const std::string kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";

struct Case {
  const char* what;
  std::string line;
  std::string label;
  std::string record;  // CandidateRecord, empty when the sentence gives none
  bool at_once;        // applied at the end of the receive step (RMC) rather than held
};

TEST(Nmea, SentencesBuildTheStationRecord) {
  // Numbers are cut, not rounded: 4807.038 becomes 4807.03, course 084.4 becomes 084 and speed
  // 022.4 becomes 022. The time 123519 gives 1235 while the day, 14, is the clock's and not the 23
  // of the date field; GLL and WPL take the whole stamp from the clock. A symbol in the
  // destination wins over the one from the SSID, as W1XYZ-9 with SYMOBX shows: "!" in place of
  // ">". An altitude of 545.4 m is written as 1789 ft.
  std::vector<Case> cases = {
      {"RMC with status V, SSID 9",
       "W1XYZ-9>KITE:" +
           std::string("$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D"),
       "RMC:", "W1XYZ-9   /141235z4807.03N/01131.00E>084/022/NMEA*/old RMC", true},
      {"good RMC, SSID 0 is //", "W1XYZ-0>KITE:" + kRmc,
       "RMC:", "W1XYZ-0   /141235z4807.03N/01131.00E/084/022/NMEA*/good RMC", true},
      {"RMC without course and speed", "W1XYZ>KITE:$GPRMC,123519,A,4807.038,N,01131.000,E,,",
       "RMC:", "W1XYZ     /141235z4807.03N/01131.00E/NUL/NUL/NMEA*/good RMC", true},
      {"destination C25 is the numeric symbol 9", "W1XYZ>GPSC25:" + kRmc,
       "RMC:", "W1XYZ     /141235z4807.03N/01131.00E9084/022/NMEA*/good RMC", true},
      {"destination H: primary table, character 5 + 8", "W1XYZ>GPSHV:" + kRmc,
       "RMC:", "W1XYZ     /141235z4807.03N/01131.00E^084/022/NMEA*/good RMC", true},
      {"destination O with an overlay", "W1XYZ-9>SYMOBX:" + kRmc,
       "RMC:", "W1XYZ-9   /141235z4807.03NX01131.00E!084/022/NMEA*/good RMC", true},
      {"destination O without overlay is the alternate table", "W1XYZ>SPCOB:" + kRmc,
       "RMC:", "W1XYZ     /141235z4807.03N\\01131.00E!084/022/NMEA*/good RMC", true},
      {"a letter not in the list keeps the SSID symbol", "W1XYZ-9>GPSZZ:" + kRmc,
       "RMC:", "W1XYZ-9   /141235z4807.03N/01131.00E>084/022/NMEA*/good RMC", true},
      {"GGA with quality 1 and altitude in metres", kGga,
       "GGA:", "W1XYZ     /141235z4807.03N/01131.00E/GGA/NUL/NMEA*/good GGA/A=001789 ", false},
      {"GGA of another quality, altitude 100.0 M is 328 ft",
       "W1XYZ>KITE:$GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,100.0,M",
       "GGA:", "W1XYZ     /141235z4807.03N/01131.00E/GGA/NUL/NMEA*/Last gps fix/A=000328 ", false},
      {"GGA that ends after the satellites", "W1XYZ>KITE:$GPGGA,123519,4807.038,N,01131.000,E,1,08",
       "GGA:", "W1XYZ     /141235z4807.03N/01131.00E/GGA/NUL/NMEA*/PACCOMM  3.1", false},
      {"GGA without a time field: the packet form of \"*******/\"",
       "W1XYZ>KITE:$GPGGA,,4807.038,N,01131.000,E,1,08",
       "GGA:", "W1XYZ     /******/4807.03N/01131.00E/GGA/NUL/NMEA*/PACCOMM  3.1", false},
      {"GGA with a bad latitude", "W1XYZ>KITE:$GPGGA,123519,,N,01131.000,E,1,08,0.9,545.4,M",
       "GGA:", "", false},
      {"GGA with a wrong hemisphere letter", "W1XYZ>KITE:$GPGGA,123519,4807.038,X,01131.000,E,1",
       "GGA:", "", false},
      {"GLL", "W1XYZ>KITE:$GPGLL,4916.45,N,12311.12,W,225444,A",
       "GLL:", "W1XYZ     /141000z4916.45N/12311.12W/GLL/NUL/NMEA*/Last GLL", false},
      {"GLL of a LORAN receiver", "W1XYZ>KITE:$LCGLL,4916.45,N,12311.12,W,225444,A",
       "LOR:", "W1XYZ     /141000z4916.45N/12311.12W/GLL/NUL/NMEA*/Last LOR fix", false},
      {"WPL is a station of its own", "W1XYZ>KITE:$GPWPL,4807.038,N,01131.000,E,WPTNME*5C",
       "WPL:", "WPTNME    /141000z4807.03N/01131.00E//NMEA*/good WPL", false},
      {"a wrong checksum drops the sentence", "W1XYZ>KITE:" + kRmc + "*00", "Chk?", "", true},
      {"a VTG without a held fix", "W1XYZ>KITE:" + kVtg, "VTG:", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    station::World w = MakeWorld();
    Packet(w, c.line);
    EXPECT_EQ(w.rx.PacketLabel, c.label);
    EXPECT_EQ(w.rx.CandidateRecord, c.record);
    bool built = !c.record.empty();
    // A record goes one of two ways: RMC brings course and speed itself and asks for an update at
    // once, the others are held with a time. Without a record neither may be set.
    EXPECT_EQ(w.rx.PositionUpdate, built && c.at_once);
    EXPECT_EQ(w.loop.LateFixTime != 0, built && !c.at_once);
    if (built && !c.at_once) {
      // The altitude form ends in a blank, which Trimmed drops from the held record, so the
      // expected text is trimmed too.
      EXPECT_EQ(w.loop.LateFixRecord.Trimmed(), station::RTrim(c.record));
      EXPECT_EQ(w.loop.LateFixStation, w.stations.CurrentStation);
    }
    EXPECT_EQ(w.error.ErrorContext, "Finished NMEA");
  }
}

TEST(Nmea, WaypointsAreIgnoredWhenSwitchedOff) {
  station::World w = MakeWorld();
  w.localGps.WaypointsOn = 0;
  Packet(w, "W1XYZ>KITE:$GPWPL,4807.038,N,01131.000,E,WPTNME*5C");
  EXPECT_EQ(w.rx.CandidateRecord, "");
  EXPECT_EQ(w.loop.LateFixTime, 0);
}

// The altitude sentence writes into the station's table record directly, not through
// CandidateRecord. Metres are converted (100 M gives 328 ft), feet are kept, and the columns
// before 63 stay as they were.
TEST(Nmea, AltitudeSentenceWritesTheRecordFromColumn63) {
  station::World w = MakeWorld();
  Packet(w, "W1XYZ>KITE:" + kRmc);
  int i = w.stations.CurrentStation;
  // DecodeNmea has only proposed the RMC record; the test stores it by hand, as no receive step
  // runs here.
  w.stations.record[static_cast<std::size_t>(i)] = w.rx.CandidateRecord;
  Packet(w, "W1XYZ>KITE:$PGRMZ,1234,f,3");
  EXPECT_EQ(w.stations.record[static_cast<std::size_t>(i)].From(63),
            "/A=001234 " + std::string(8, ' '));
  Packet(w, "W1XYZ>KITE:$PGRMZ,100,M,3");
  EXPECT_EQ(w.stations.record[static_cast<std::size_t>(i)].Cols(63, 10), "/A=000328 ");
  EXPECT_EQ(w.stations.record[static_cast<std::size_t>(i)].Cols(1, 40),
            "W1XYZ     /141235z4807.03N/01131.00E/084");
}

TEST(Nmea, AnotherStationsHeadingLeavesTheOwnRecord) {
  station::World w = MakeWorld();
  std::string own = w.stations.record[0].Text();
  Packet(w, "W1XYZ>KITE:$HCHDM,172.5,M");
  EXPECT_EQ(w.stations.record[0].Text(), own);
  EXPECT_EQ(w.localGps.OwnHeading, 0);
}

TEST(Nmea, GgaThenVtgWithinTwoSecondsIsOneRecordWithCourseAndSpeed) {
  station::World w = MakeWorld();
  Packet(w, kGga);
  int station = w.stations.CurrentStation;
  ASSERT_EQ(w.loop.LateFixStation, station);
  EXPECT_NE(w.localGps.FixLock, 0);
  // The TNC prints the second sentence of the packet as a line of its own.
  w.clock().Sleep(1.5);
  std::string line = kVtg;
  w.rx.PacketLabel = "LN2:";
  // Column 0 means that no header precedes the sentence. The course sentence replaces GGA/NUL by
  // 054/005, true course and knots, keeps the altitude, and sets LateFixNow so that the fix need
  // not wait for the main loop.
  DecodeNmea(w, line, 0, w.stations.record[static_cast<std::size_t>(station)].Cols(1, 9));
  EXPECT_EQ(w.rx.PacketLabel, "LN2:");
  EXPECT_TRUE(w.rx.LateFixNow);
  EXPECT_EQ(w.loop.LateFixRecord.Trimmed(),
            "W1XYZ     /141235z4807.03N/01131.00E/054/005/NMEA*/good GGA/A=001789");
}

TEST(Nmea, AVtgTooLateLeavesTheHeldFixToTheMainLoop) {
  station::World w = MakeWorld();
  Packet(w, kGga);
  std::string held = w.loop.LateFixRecord.Text();
  // 2.25 s is too late for the course sentence but still short of the main loop's 2.3 s; the
  // further 0.1 s below passes that limit too.
  w.clock().Sleep(2.25);
  std::string line = kVtg;
  DecodeNmea(w, line, 0, "W1XYZ    ");
  EXPECT_FALSE(w.rx.LateFixNow);
  EXPECT_EQ(w.loop.LateFixRecord.Text(), held);

  // 2.3 s after it was taken the main loop applies it as it is.
  w.clock().Sleep(0.1);
  app::MainLoopPass(w);
  EXPECT_EQ(w.loop.LateFixTime, 0);
  EXPECT_EQ(w.loop.LateFixStation, -1);
  EXPECT_EQ(w.localGps.FixLock, 0);
  EXPECT_EQ(w.rx.WorkRecord.Trimmed(),
            "W1XYZ     /141235z4807.03N/01131.00E/GGA/NUL/NMEA*/good GGA/A=001789");
}

TEST(Nmea, WhileAFixIsLockedFurtherGgaAreIgnored) {
  station::World w = MakeWorld();
  Packet(w, kGga);
  std::string held = w.loop.LateFixRecord.Text();
  // Cleared so that the check below can't be met or broken by the record the first GGA left here.
  w.rx.CandidateRecord.clear();
  Packet(w, "K9ABC>KITE:$GPGGA,123600,3000.000,N,09000.000,W,1,08,0.9,5.0,M");
  EXPECT_EQ(w.rx.CandidateRecord, "");
  EXPECT_EQ(w.loop.LateFixRecord.Text(), held);
}

// There is room for one held fix. With the lock open, the GLL moves the waiting fix to
// OwnFixRecord and OwnFixStation and then takes its place, so the first station's position isn't
// lost.
TEST(Nmea, ANewFixReleasesTheHeldOneFirst) {
  station::World w = MakeWorld();
  Packet(w, kGga);
  int first = w.loop.LateFixStation;
  std::string held = w.loop.LateFixRecord.Text();
  w.localGps.FixLock = 0;  // as before every line of the own GPS
  Packet(w, "K9ABC>KITE:$GPGLL,3000.00,N,09000.00,W,123600,A");
  EXPECT_EQ(w.rx.OwnFixStation, first);
  EXPECT_EQ(w.rx.OwnFixRecord.Text(), held);
  EXPECT_EQ(w.loop.LateFixStation, w.stations.CurrentStation);
  EXPECT_NE(w.loop.LateFixStation, first);
}

// Unlike a second GGA, an RMC isn't stopped by the lock, which this test leaves set. The held fix
// is handed over and the holding place emptied.
TEST(Nmea, AnRmcReleasesTheHeldFixBeforeItsOwn) {
  station::World w = MakeWorld();
  Packet(w, kGga);
  int first = w.loop.LateFixStation;
  std::string held = w.loop.LateFixRecord.Text();
  Packet(w, "K9ABC>KITE:" + kRmc);
  EXPECT_EQ(w.rx.OwnFixStation, first);
  EXPECT_EQ(w.rx.OwnFixRecord.Text(), held);
  EXPECT_TRUE(w.rx.PositionUpdate);
  // Nothing is left for the main loop to apply later over the RMC's record.
  EXPECT_EQ(w.loop.LateFixTime, 0);
  EXPECT_EQ(w.loop.LateFixStation, -1);
  EXPECT_EQ(w.localGps.FixLock, 0);
}

// The search starts at column f itself: the comma at 7 gives f = 8, the one at 9 is followed
// directly by another and counts as an empty field, the one at 10 leads to "b" at 11.
TEST(Nmea, NextFieldFlagsEmptyMissingAndOutOfRangeFields) {
  station::World w = MakeWorld();
  std::string line = "$GPXXX,a,,b";
  NmeaFields n{line, 7, false};
  EXPECT_TRUE(NextField(w, n));
  EXPECT_EQ(n.f, 8);
  EXPECT_FALSE(NextField(w, n));  // empty field
  EXPECT_TRUE(NextField(w, n));
  EXPECT_EQ(line.substr(static_cast<std::size_t>(n.f - 1)), "b");
  EXPECT_FALSE(NextField(w, n));  // no further comma
  // A start at column 139 is refused, and f goes back to 1 so that it can still be used as a
  // column.
  n.f = 139;
  EXPECT_FALSE(NextField(w, n));
  EXPECT_EQ(w.rx.PacketLabel, "NoComma?");
  EXPECT_EQ(n.f, 1);
}

TEST(Nmea, OddAndShortSentencesNeverReadOutsideTheLine) {
  for (std::string s : {"$", "$GP", "$GPGGA", "$GPGGA,", "$GPRMC,,,,,,,,,", "$GPVTG,,,,,,,,",
                        "$GPWPL", "$PGRMZ,", "$PGLB", "$GPGGA,1,2,N,3,E,1,08,0.9,", "$GPHDM,"}) {
    station::World w = MakeWorld();
    // The VTG case runs with the lock set but no fix held, the other sentences with it open.
    // Reaching "Finished NMEA" shows that the decoder came to its end.
    w.localGps.FixLock = s.find("VTG") != std::string::npos ? -1 : 0;
    Packet(w, "W1XYZ>KITE:" + s);
    EXPECT_EQ(w.error.ErrorContext, "Finished NMEA") << s;
  }
}

}  // namespace
}  // namespace kite::receive
