// The own GPS on the TNC port: its sentences move the own station, set the program clock's
// minutes and seconds, show the own course and speed, and are checked and logged.
#include "gps/local_gps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "gps/nmea_log.h"
#include "receive/nmea.h"
#include "station/basic.h"
#include "station/world.h"
#include "support/station_world.h"

namespace kite::gps {
namespace {

// The own GPS on the TNC port.
station::World MakeWorld(platform::LocalTime start = {2024, 5, 14, 10, 0, 0}) {
  station::World w = testing::MakeWorld("N0CALL    @141000z3859.11N/07629.11W-", start);
  w.settings.GpsOnTncPort = -1;
  return w;
}

// Hands the line straight to the own GPS step, where other tests go through ReceiveLine. It is
// taken by value, so the shared constants below stay unchanged whatever the decoder does to its
// line.
void Local(station::World& w, std::string line) { receive::LocalGpsLine(w, line); }

// Row 4 from column 2, the own course and speed field.
std::string UpperLeft(station::World& w) {
  // Always 12 characters, columns 2 to 13, blanks included. A full text such as 054, the degree
  // sign (0xF8 in the PC character set), 011 and MPH takes 10, which is why the expected strings
  // end in two blanks.
  std::string t;
  for (int c = 2; c < 14; ++c) t += static_cast<char>(w.screen().CharAt(4, c));
  return t;
}

const std::string kOwnRmc = "$GPRMC,150003,A,3859.110,N,07629.110,W,010.0,054.0,140524,,*03";
const std::string kOwnGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

TEST(LocalGps, ChecksumsAreCheckedWhenPresent) {
  struct Case {
    std::string sentence;
    bool ok;
  };
  // A checksum is refused only when two hex digits are there and disagree with the sentence.
  // Lower-case digits and trailing blanks are accepted, and a missing, cut-off or non-hex checksum
  // counts as none, so those lines pass.
  std::vector<Case> cases = {
      {kOwnRmc, true},
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", true},
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48  ", true},
      {"$GPWPL,4807.038,N,01131.000,E,WPTNME*5c", true},
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*49", false},
      {"$GPVTG,154.7,T,034.4,M,005.5,N,010.2,K*48", false},
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K", true},
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*", true},
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*4", true},
      {"$GPVTG,054.7*ZZ", true},
      {"", true},
      {"*00", true},
  };
  for (const auto& c : cases) EXPECT_EQ(NmeaChecksumOk(c.sentence), c.ok) << c.sentence;
}

TEST(LocalGps, WhichLinesAreTheOwnGps) {
  struct Case {
    const char* what;
    std::string line;
    bool free, held;  // due with no fix held, due while one is
  };
  const std::string vtg = "$GPVTG,054.7,T,,M,005.5,N,010.2,K";
  const std::vector<Case> cases = {
      {"RMC: a new fix releases the held one", kOwnRmc, true, true},
      {"GGA", kOwnGga, true, true},
      {"GLL", "$GPGLL,4916.45,N,12311.12,W,225444,A", true, true},
      {"VTG: the held fix's second line", vtg, true, false},
      {"GSA", "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39", true, false},
      {"no comma after the name", "$PGRMZ1234", false, false},
      {"a packet", "W1XYZ>KITE:" + kOwnRmc, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    station::World w = MakeWorld();
    EXPECT_EQ(LocalGpsLineDue(w, c.line), c.free);
    // A nonzero LateFixTime marks a fix as held, and station 0 is the own record. While it is
    // held, only sentences that bring a position of their own are due; VTG and GSA have to wait.
    w.loop.LateFixTime = 5;
    w.loop.LateFixStation = 0;
    EXPECT_EQ(LocalGpsLineDue(w, c.line), c.held);
  }
  station::World w = MakeWorld();
  // Either setting is enough to shut the own GPS out: the off switch wins although GpsOnTncPort is
  // still on, and clearing GpsOnTncPort does it with the off switch at rest.
  w.settings.GpsOnTncPortOff = -1;
  EXPECT_FALSE(LocalGpsLineDue(w, kOwnRmc));
  w.settings.GpsOnTncPortOff = 0;
  w.settings.GpsOnTncPort = 0;
  EXPECT_FALSE(LocalGpsLineDue(w, kOwnRmc));
}

// Receiver forms of the course and speed fields: the record holds the whole-number part as
// three digits.
TEST(LocalGps, DecimalCourseAndSpeedAreReadAsWholeNumbers) {
  struct Case {
    const char* what;
    std::string field, record;
  };
  // The fraction is cut, not rounded: 359.99 has to stay 359, as rounding would give a course of
  // 360.
  const std::vector<Case> cases = {
      {"three digits and one decimal", "045.0", "045"},
      {"two digits and two decimals", "45.00", "045"},
      {"a fraction cut off", "45.12", "045"},
      {"below one", "0.02", "000"},
      {"three decimals", "32.397", "032"},
      {"just under a full turn", "359.99", "359"},
  };
  // Speed comes before course, as in the sentence, while the record holds them the other way
  // round, as course/speed. No checksum is added, which the checksum test shows to be acceptable.
  auto rmc = [](const std::string& speed, const std::string& course) {
    return "$GPRMC,150003,A,3859.110,N,07629.110,W," + speed + "," + course + ",140524,,";
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // As the course of an RMC (speed 32 knots) and as its speed (course 090).
    station::World w = MakeWorld();
    receive::ReceiveLine(w, rmc("32.397", c.field));
    // Cols counts from 1, so the course and speed stand in columns 38 to 44; tests that use substr
    // on a record reach the same place with 37.
    EXPECT_EQ(w.stations.record[0].Cols(38, 7), c.record + "/032");
    EXPECT_EQ(UpperLeft(w).substr(0, 3), c.record);
    receive::ReceiveLine(w, rmc(c.field, "90.0"));
    EXPECT_EQ(w.stations.record[0].Cols(38, 7), "090/" + c.record);
    // As the course and the speed of the VTG that completes a held GGA.
    station::World v = MakeWorld();
    // A GGA carries no course or speed, so the fix is held until the VTG on the next line fills
    // them in.
    receive::ReceiveLine(v, kOwnGga);
    receive::ReceiveLine(v, "$GPVTG," + c.field + ",T,,M," + c.field + ",N,,K");
    EXPECT_EQ(v.stations.record[0].Cols(38, 7), c.record + "/" + c.record);
  }
  // 32 knots are 36.8 miles an hour.
  station::World w = MakeWorld();
  receive::ReceiveLine(w, rmc("32.397", "45.00"));
  // The miles come from the whole knots: 32 x 1.151 = 36.8, cut to 036. The full 32.397 knots
  // would have given 37.
  EXPECT_EQ(UpperLeft(w),
            "045\xf8"
            "036MPH  ");
  // Empty fields: no course and speed.
  receive::ReceiveLine(w, rmc("", ""));
  EXPECT_EQ(w.stations.record[0].Cols(38, 7), "NUL/NUL");
  station::World v = MakeWorld();
  receive::ReceiveLine(v, kOwnGga);
  receive::ReceiveLine(v, "$GPVTG,,T,,M,,N,,K");
  // Empty fields leave a different mark for each sentence: NUL/NUL after an RMC, VTG/ERR when a
  // VTG was to complete a held fix.
  EXPECT_EQ(v.stations.record[0].Cols(38, 7), "VTG/ERR");
}

// One RMC and one GGA a second, in either order: the own record takes each second's fix in
// that second, keeps the RMC's course and speed, and ends on the last fix.
TEST(LocalGps, RmcAndGgaBurstsMoveTheOwnStationEverySecond) {
  struct Order {
    const char* what;
    bool rmc_first;
  };
  for (Order order : {Order{"RMC then GGA", true}, Order{"GGA then RMC", false}}) {
    SCOPED_TRACE(order.what);
    station::World w = MakeWorld();
    for (int k = 0; k < 8; ++k) {
      std::string ss = station::ZeroPad(k, 2);
      // The latitude moves one minute each second, 3850 to 3857, so a record that lags by even one
      // fix is caught.
      std::string lat = "38" + station::ZeroPad(50 + k, 2) + ".000";
      std::string rmc = "$GPRMC,1500" + ss + ",A," + lat + ",N,07629.110,W,32.397,45.00,140524,,";
      std::string gga = "$GPGGA,1500" + ss + "," + lat + ",N,07629.110,W,1,08,0.9,10.0,M,,M,,";
      receive::ReceiveLine(w, order.rmc_first ? rmc : gga);
      app::MainLoopPass(w);
      receive::ReceiveLine(w, order.rmc_first ? gga : rmc);
      app::MainLoopPass(w);
      // (The hemisphere letter's case tells whether someone is at the keyboard.)
      EXPECT_EQ(station::UCase(w.stations.record[0].Cols(19, 8)),
                "38" + station::ZeroPad(50 + k, 2) + ".00N")
          << "second " << k;
      // Checked before the clock is moved on, so both sentences must have taken effect within the
      // burst. With the RMC first, the GGA after it must not replace 045/032 with its own GGA/NUL.
      EXPECT_EQ(w.stations.record[0].Cols(38, 7), "045/032") << "second " << k;
      w.clock().Sleep(0.9);
      app::MainLoopPass(w);
    }
    // Long after the last burst the held fix, if any, has gone out: the last fix stays.
    for (int i = 0; i < 40; ++i) {
      // Forty short steps, four seconds in all, with a pass after each, give the main loop the
      // chance to send out a fix still held from the last burst. An older fix released here would
      // move the station back.
      w.clock().Sleep(0.1);
      app::MainLoopPass(w);
    }
    EXPECT_EQ(w.loop.LateFixTime, 0);
    EXPECT_EQ(station::UCase(w.stations.record[0].Cols(19, 18)), "3857.00N/07629.11W");
  }
}

TEST(LocalGps, OwnGgaIsHeldWithTheOwnSymbolAndTag) {
  station::World w = MakeWorld();
  w.localGps.FixLock = -1;  // cleared before every line of the own GPS
  Local(w, kOwnGga);
  EXPECT_EQ(w.stations.CurrentStation, 0);
  // The minutes are cut to two decimals (4807.038 to 4807.03), GGA/NUL stands where course and
  // speed would be, and the altitude is turned into feet: 545.4 m is 1789 ft. The symbol before
  // GGA is the one in the own record.
  EXPECT_EQ(w.rx.CandidateRecord,
            "N0CALL    @141235z4807.03N/01131.00E-GGA/NUL/KITE*/good GGA/A=001789 ");
  EXPECT_EQ(w.loop.LateFixStation, 0);
  EXPECT_NE(w.loop.LateFixTime, 0);
  // The candidate is built but not applied; it waits as the held fix for a sentence that brings
  // course and speed.
  EXPECT_FALSE(w.rx.PositionUpdate);
  EXPECT_EQ(w.localGps.LastGpsFixTime, w.loop.LateFixTime);
}

TEST(LocalGps, OwnRmcIsAppliedAtOnceAndShowsCourseAndSpeed) {
  station::World w = MakeWorld();
  Local(w, kOwnRmc);
  EXPECT_TRUE(w.rx.PositionUpdate);
  EXPECT_EQ(w.rx.CandidateRecord, "N0CALL    @141500z3859.11N/07629.11W-054/010/KITE*/good RMC");
  EXPECT_EQ(w.localGps.OwnHeading, 54);
  // 10 knots x 1.151 = 11.51 miles an hour.
  EXPECT_EQ(UpperLeft(w), "054" + std::string(1, static_cast<char>(248)) + "011MPH  ");
  EXPECT_EQ(OwnCourseSpeedText(w, "054", "010"),
            "054\xf8"
            "011MPH");
  w.settings.MetricUnits = -1;
  // 10 knots x 1.852 = 18.52 kilometres an hour, cut like the miles.
  EXPECT_EQ(OwnCourseSpeedText(w, "054", "010"),
            "054\xf8"
            "018KPH");
  // A speed of zero gives no text at all, not even the course.
  EXPECT_EQ(OwnCourseSpeedText(w, "054", "000"), "");
}

TEST(LocalGps, SlowMovementKeepsTheOwnHeadingAndQrtEndsTheCourseText) {
  station::World w = MakeWorld();
  w.localGps.OwnHeading = 200;
  w.localGps.OwnQrt = -1;
  Local(w, "$GPRMC,150003,A,3859.110,N,07629.110,W,001.5,054.0,140524,,");
  // At 1.5 knots the course is not taken as the heading, so 200 stays, though the record still
  // shows the 054 received. OwnQrt puts QRT where the speed would stand.
  EXPECT_EQ(w.localGps.OwnHeading, 200);
  EXPECT_EQ(w.rx.CandidateRecord.substr(37, 7), "054/QRT");
}

TEST(LocalGps, OwnVtgCompletesTheHeldFixAndSetsTheHeading) {
  station::World w = MakeWorld();
  Local(w, kOwnGga);
  w.clock().Sleep(1);
  std::string vtg = "$GPVTG,054.7,T,,M,005.5,N,010.2,K";
  w.rx.PacketLabel = "LN2:";
  // The sentence starts the line, hence offset 0, and the first nine columns of the own record are
  // its callsign, which marks the VTG as the own station's.
  receive::DecodeNmea(w, vtg, 0, w.stations.record[0].Cols(1, 9));
  // The VTG completes the held record and asks for its release; the values are looked up in
  // LateFixRecord because that is where the fix still stands.
  EXPECT_TRUE(w.rx.LateFixNow);
  EXPECT_EQ(w.loop.LateFixRecord.Cols(38, 7), "054/005");
  EXPECT_EQ(w.localGps.OwnHeading, 54);
  EXPECT_EQ(UpperLeft(w).substr(4, 6), "005MPH");  // 5 knots: 5.755
}

TEST(LocalGps, HeadingSentenceTurnsTheOwnStation) {
  station::World w = MakeWorld();
  Local(w, "$HCHDM,172.5,M");
  // A heading sentence has no position, so only the three course columns of the stored record
  // change, with 172.5 cut to 172.
  EXPECT_EQ(w.stations.record[0].Cols(38, 3), "172");
  EXPECT_EQ(w.localGps.OwnHeading, 172);
}

TEST(LocalGps, SentenceModesChooseWhatTheOwnGpsMayUse) {
  {
    station::World w = MakeWorld();
    w.settings.GpsSentenceMode = 7;  // GGA only
    Local(w, kOwnRmc);
    EXPECT_EQ(w.rx.CandidateRecord, "");
    EXPECT_FALSE(w.rx.PositionUpdate);
    std::string other = "W1XYZ>KITE:" + kOwnRmc;
    // The sender is entered as station 1 beforehand. The offset 11 passed below is the length of
    // "W1XYZ>KITE:", the place where the sentence begins.
    w.stations.record[1] = "W1XYZ     @141000z0000.00N/00000.00W/";
    w.stations.StationCount = 1;
    receive::DecodeNmea(w, other, 11, "W1XYZ    ");
    // The own RMC left this flag false just above, so the packet must have set it: the mode limits
    // the own GPS and not what other stations send.
    EXPECT_TRUE(w.rx.PositionUpdate);
    Local(w, kOwnGga);
    EXPECT_NE(w.loop.LateFixTime, 0);
  }
  {
    station::World w = MakeWorld();
    w.settings.GpsSentenceMode = -7;  // RMC only
    Local(w, kOwnGga);
    // With RMC only, neither a GGA nor the GLL after it may leave a held fix behind.
    EXPECT_EQ(w.loop.LateFixTime, 0);
    Local(w, "$GPGLL,4916.45,N,12311.12,W,225444,A");
    EXPECT_EQ(w.loop.LateFixTime, 0);
    Local(w, kOwnRmc);
    EXPECT_TRUE(w.rx.PositionUpdate);
  }
}

TEST(LocalGps, TimeSyncTakesMinutesAndSecondsAndKeepsTheHour) {
  station::World w = MakeWorld({2024, 5, 14, 10, 59, 58});
  w.localGps.TimeSyncPending = -1;
  Local(w, kOwnRmc);  // GPS time 15:00:03 UTC
  platform::LocalTime now = w.clock().Now();
  EXPECT_EQ(now.hour, 10);
  // The hour is not carried: 10:59:58 with GPS time 15:00:03 becomes 10:00:03. GPS time is UTC and
  // the program clock may be in another zone, so its hour is left alone.
  EXPECT_EQ(now.minute, 0);
  EXPECT_NEAR(now.second, 3, 0.01);
  // The request is used up by the first time taken, so later sentences do not set the clock again.
  EXPECT_EQ(w.localGps.TimeSyncPending, 0);
  EXPECT_NE(w.screen().RowText(1).find("* PC now locked to GPS mins & secs *"), std::string::npos);

  // Without a pending sync the clock is left alone.
  station::World quiet = MakeWorld({2024, 5, 14, 10, 59, 58});
  Local(quiet, kOwnRmc);
  EXPECT_EQ(quiet.clock().Now().minute, 59);
}

TEST(LocalGps, AnotherStationsTimeNeverSetsTheClock) {
  station::World w = MakeWorld({2024, 5, 14, 10, 59, 58});
  w.localGps.TimeSyncPending = -1;
  w.stations.record[1] = "W1XYZ     @141000z0000.00N/00000.00W/";
  w.stations.StationCount = 1;
  std::string line = "W1XYZ>KITE:" + kOwnRmc;
  receive::DecodeNmea(w, line, 11, "W1XYZ    ");
  // Shows that the sentence was really decoded; without this, an ignored line would pass the clock
  // check too. The request stays pending for the own GPS.
  EXPECT_TRUE(w.rx.PositionUpdate);
  EXPECT_EQ(w.clock().Now().minute, 59);
  EXPECT_NE(w.localGps.TimeSyncPending, 0);
}

TEST(LocalGps, BadPositionOfTheOwnGpsIsShownAndChangesNothing) {
  station::World w = MakeWorld();
  // The latitude field is empty. The notice goes to the top line, and no candidate record is built
  // from the half that could be read.
  Local(w, "$GPRMC,150003,A,,N,07629.110,W,010.0,054.0,140524,,");
  EXPECT_FALSE(w.rx.PositionUpdate);
  EXPECT_EQ(w.rx.CandidateRecord, "");
  EXPECT_NE(w.screen().RowText(1).find("BAD NMEA L/L: "), std::string::npos);
}

TEST(LocalGps, ASwitchedPortIsFlushedAfterACompleteFix) {
  auto dir = std::filesystem::temp_directory_path() / "kite_gps_switched";
  std::filesystem::create_directories(dir);
  std::string replay = (dir / "tnc.txt").string();
  std::ofstream(replay) << "W1XYZ>KITE:>still waiting\n";
  station::World w = MakeWorld();
  w.dev.tnc = std::make_unique<platform::ReplayPort>(w.clock(), replay);
  w.dev.tnc->Open(9600);
  w.settings.TncPortOn = -1;
  w.settings.SingleSwitchedPort = -1;
  w.clock().Sleep(1);
  // The port must hold something before the fix arrives, or the empty port afterwards would prove
  // nothing. Opening it and letting a second pass brings the packet in.
  ASSERT_GT(w.dev.tnc->Waiting(), 0);
  Local(w, kOwnRmc);
  EXPECT_EQ(w.dev.tnc->Waiting(), 0);
  EXPECT_NE(w.screen().RowText(1).find("Got complete RMC fix..."), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(LocalGps, NmeaLogHoldsEachGoodSentenceOnce) {
  auto dir = std::filesystem::temp_directory_path() / "kite_gps_log";
  // Clears what an aborted run may have left, since the log is compared as a whole at the end.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "LOGS");
  station::World w = MakeWorld();
  w.DataDir = dir.string();
  w.time.LocalStamp = "141042 ";
  NmeaLogToggle(w);
  ASSERT_NE(w.localGps.NmeaLog, 0);
  // The name is made from LocalStamp, day 14 and time 1042: the time follows NMEA and the day
  // becomes the extension. The name says logs with a backslash, while the file is found in LOGS.
  EXPECT_EQ(w.localGps.NmeaLogName, "logs\\NMEA1042.14");
  Local(w, kOwnGga);
  Local(w, "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39");
  // The second toggle closes the log, so everything is written before the file is read back.
  NmeaLogToggle(w);
  EXPECT_EQ(w.localGps.NmeaLog, 0);
  std::ifstream f(dir / "LOGS" / "NMEA1042.14", std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  // One line for the GGA, led by the callsign padded to nine columns and ended by CR LF; the GSA
  // leaves nothing in the log.
  EXPECT_EQ(ss.str(), "N0CALL   " + kOwnGga + "\r\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kite::gps
