// The position decoders reached through the dispatcher: the own GPS on the TNC port, the second
// line of a held fix, raw NMEA packets, Mic-E, compressed and grid-square reports, and the fix
// requests the receive step applies at its end.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "persist/temp_tree.h"
#include "receive/dispatch.h"
#include "receive/nmea.h"
#include "station/station_table.h"
#include "support/station_world.h"

namespace kite {
namespace {

using station::World;

World MakeWorld() {
  World w = testing::MakeWorld("N0CALL    @141000z3900.00N/07700.00W-");
  w.display.DisplayMode = " MP";
  return w;
}

std::string Record(const World& w, const std::string& call) {
  int i = station::StationIndex(w, call);
  return i < 0 ? "<absent>" : w.stations.record[static_cast<std::size_t>(i)].Trimmed();
}

const std::string kOwnRmc = "$GPRMC,150003,A,3859.110,N,07629.110,W,010.0,054.0,140524,,*03";
const std::string kOwnGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";

TEST(PositionDispatch, OwnGpsOnTheTncPortMovesTheOwnStation) {
  World w = MakeWorld();
  w.settings.GpsOnTncPort = -1;
  receive::ReceiveLine(w, kOwnRmc);
  EXPECT_EQ(w.rx.PacketLabel, "RMC:");
  EXPECT_EQ(w.stations.record[0].Trimmed(),
            "N0CALL    @141500z3859.11N/07629.11W-054/010/KITE*/good RMC");
  EXPECT_EQ(w.stations.StationCount, 0) << "the own GPS creates no station";

  // Suspended GPS lines are not the own GPS's.
  World off = MakeWorld();
  off.settings.GpsOnTncPort = -1;
  off.settings.GpsOnTncPortOff = -1;
  receive::ReceiveLine(off, kOwnRmc);
  EXPECT_EQ(off.stations.record[0].Trimmed(), "N0CALL    @141000z3900.00N/07700.00W-");
}

TEST(PositionDispatch, OwnGgaWaitsForItsVtgLine) {
  World w = MakeWorld();
  w.settings.GpsOnTncPort = -1;
  receive::ReceiveLine(w, kOwnGga);
  EXPECT_EQ(w.loop.LateFixStation, 0);
  EXPECT_EQ(w.stations.record[0].Cols(19, 18), "3900.00N/07700.00W") << "held, not applied";
  w.clock().Sleep(1);
  // While the fix is held the next sentence is not a fresh own-GPS line but its second line.
  receive::ReceiveLine(w, kVtg);
  EXPECT_EQ(w.rx.PacketLabel, "LN2:");
  EXPECT_EQ(w.stations.record[0].Trimmed(),
            "N0CALL    @141235z4807.03N/01131.00E-054/005/KITE*/good GGA/A=001789");
  EXPECT_EQ(w.loop.LateFixTime, 0);
  EXPECT_EQ(w.loop.LateFixStation, -1);
  EXPECT_EQ(w.localGps.FixLock, 0);
}

TEST(PositionDispatch, RawNmeaPacketOfANewStation) {
  World w = MakeWorld();
  receive::ReceiveLine(w,
                       "N0GPS-9>KITE:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,"
                       "003.1,W*6A");
  EXPECT_EQ(w.rx.PacketLabel, "RMC:");
  EXPECT_EQ(Record(w, "N0GPS-9"), "N0GPS-9   /141235z4807.03N/01131.00E>084/022/NMEA*/good RMC");
  EXPECT_EQ(w.stations.path[1].Trimmed(), "*N0GPS-9>KITE:");

  // A garbled sentence (wrong checksum) changes nothing.
  receive::ReceiveLine(w,
                       "N0BAD>KITE:$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,"
                       "003.1,W*6B");
  EXPECT_EQ(Record(w, "N0BAD").substr(18), "0000.00N/00000.00W/");
}

// The replay fixture of the program's end-to-end test, through the dispatcher in process: every
// decoder's record, the held GGA fix applied by the main loop.
TEST(PositionDispatch, ReplayFixtureGivesTheExpectedRecords) {
  const std::string dir = std::string(KITE_SOURCE_DIR) + "/tests/receive/fixtures/";
  World w = MakeWorld();
  w.stations.record[0] = "N0CALL    @141000z3859.11N/07629.11W-";
  testing::ReceiveReplay(w, testing::ReadFile(dir + "position_replay.txt"));
  app::MainLoopPass(w);  // the held fix got no course sentence in time
  std::istringstream expected(testing::ReadFile(dir + "position_expected.bk"));
  std::string line;
  int n = 0;
  while (std::getline(expected, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("p,", 0) != 0) continue;
    ++n;
    EXPECT_EQ(Record(w, line.substr(2, 9)), line.substr(2));
  }
  EXPECT_EQ(n, 5);
}

// Two heard stations, W1AAA at 1 and W1BBB at 2.
World WithTwoStations() {
  World w = MakeWorld();
  station::AddStation(w, "W1AAA");
  station::AddStation(w, "W1BBB");
  return w;
}

TEST(PositionDispatch, FixRequestsAreAppliedInOrder) {
  World w = WithTwoStations();
  // A released held fix for W1AAA, then W1BBB's fix completed by its course sentence.
  w.rx.OwnFixStation = 1;
  w.rx.OwnFixRecord = "W1AAA     /141235z4807.03N/01131.00E/GGA/NUL/NMEA*/good GGA";
  w.loop.LateFixStation = 2;
  w.loop.LateFixRecord = "W1BBB     /141236z3000.00N/09000.00W/054/005/NMEA*/Last GLL";
  w.loop.LateFixTime = w.Now();
  w.rx.LateFixNow = true;
  w.localGps.FixLock = -1;
  receive::ApplyFixRequests(w);
  EXPECT_EQ(w.stations.record[1].Trimmed(), w.rx.OwnFixRecord.Trimmed());
  EXPECT_EQ(w.stations.record[2].Trimmed(), w.loop.LateFixRecord.Trimmed());
  EXPECT_EQ(w.stations.CurrentStation, 2);
  EXPECT_EQ(w.rx.OwnFixStation, -1);
  EXPECT_FALSE(w.rx.LateFixNow);
  EXPECT_EQ(w.loop.LateFixStation, -1);
  EXPECT_EQ(w.loop.LateFixTime, 0);
  EXPECT_EQ(w.localGps.FixLock, 0);

  // Nothing asked, nothing done.
  std::string before = w.stations.record[1].Text();
  w.rx.OwnFixRecord = "W1AAA     /141300z0100.00N/00100.00W/";
  receive::ApplyFixRequests(w);
  EXPECT_EQ(w.stations.record[1].Text(), before);
}

TEST(PositionDispatch, PositionUpdateGoesToThePacketsStationAfterTheFixes) {
  World w = WithTwoStations();
  w.rx.OwnFixStation = 2;
  w.rx.OwnFixRecord = "W1BBB     /141235z4807.03N/01131.00E/";
  w.rx.PositionUpdate = true;
  w.rx.CandidateRecord = "W1AAA     !141000z3000.00N/09000.00W-";
  receive::ApplyUpdateRequests(w, 1);
  EXPECT_EQ(w.stations.record[1].Trimmed(), "W1AAA     !141000z3000.00N/09000.00W-");
  EXPECT_EQ(w.stations.record[2].Trimmed(), "W1BBB     /141235z4807.03N/01131.00E/");
  EXPECT_FALSE(w.rx.PositionUpdate);
}

}  // namespace
}  // namespace kite
