// Stations without a position placed near the station that relayed them.
#include "receive/vicinity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "station/station_table.h"
#include "station/world.h"

using namespace kite;

namespace {

// Checks how PlaceInVicinity gives a station without a position a place near another one. It takes
// the first digipeater of the header, or the destination when there is no path, looks it up in the
// station table and writes a place near it into the record of CurrentStation. The tests read that
// record back by its columns.
const platform::LocalTime kStart{2024, 5, 10, 12, 0, 0};

// Records 1 to 3 are the possible references: without a range, with one, and without a position.
// Record 4 is the station to be placed, and CurrentStation must point at it.
struct Table {
  station::World w{platform::HeadlessDevices(kStart)};
  Table() {
    auto& t = w.stations;
    t.StationCount = 4;
    t.record[1] = "N3REF     @101200z3859.11N/07629.11W#PHG5360 digi";
    t.record[2] = "N3RNG     @101200z4000.00N/07500.00W#{160 range";
    t.record[3] = "N3NOP     @101200z0000.00N/00000.00W/";
    t.record[4] = "KB3NEW    @101200z0000.00N/00000.00W/";
    t.CurrentStation = 4;
  }
};

}  // namespace

TEST(PlaceInVicinity, NearTheFirstDigipeaterOrTheDestination) {
  struct Case {
    const char* name;
    std::string line;
    bool found;
    double lat, lon, within;  // expected place and spread (0: record unchanged)
  };
  // The result tells whether the reference is in the table, not whether the record changed: N3NOP
  // gives true although it has no position to offer. A reference with a range gives a much closer
  // spread, 0.0006 degree against 0.05.
  const Case cases[] = {
      {"digipeater without range", "KB3NEW>KIT860,N3REF*,WIDE2-1:>hi", true, 38.985, 76.485, 0.05},
      {"digipeater with range", "KB3NEW>KIT860,N3RNG,WIDE2-1:>hi", true, 40, 75, 0.0006},
      {"no path: the destination", "KB3NEW>N3REF:>hi", true, 38.985, 76.485, 0.05},
      {"reference without position", "KB3NEW>KIT860,N3NOP*:>hi", true, 0, 0, 0},
      {"reference not in the table", "KB3NEW>KIT860,W9ZZZ*:>hi", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // A fresh table for each case, since a record placed once would no longer be at zero for the
    // next.
    Table t;
    EXPECT_EQ(receive::PlaceInVicinity(t.w, c.line, 6), c.found) << c.name;
    const auto& rec = t.w.stations.record[4];
    if (c.within == 0) {
      EXPECT_EQ(rec.Cols(19, 19), "0000.00N/00000.00W/") << c.name;
      continue;
    }
    // Ambiguous by the hundredths of the minutes (at most 0.01 minute more).
    EXPECT_NEAR(station::RecordLatitude(rec), c.lat, c.within + 0.0002) << c.name;
    EXPECT_NEAR(station::RecordLongitude(rec), c.lon, c.within + 0.0002) << c.name;
    // Columns 24-25 and 34-35 are the hundredths of the minutes in latitude and longitude. Blanks
    // there mark the place as approximate.
    EXPECT_EQ(rec.Cols(24, 2), "  ") << c.name;
    EXPECT_EQ(rec.Cols(34, 2), "  ") << c.name;
    EXPECT_EQ(rec.At(27), '\\') << c.name;
    EXPECT_EQ(rec.Cols(37, 9), ".vicinity") << c.name;
  }
}

TEST(PlaceInVicinity, SwitchedOff) {
  Table t;
  t.w.settings.VicinityOff = -1;
  // The same reference places the station in the first case above, so only the switch can make
  // this false.
  EXPECT_FALSE(receive::PlaceInVicinity(t.w, "KB3NEW>KIT860,N3REF*:>hi", 6));
  EXPECT_EQ(t.w.stations.record[4].Cols(19, 8), "0000.00N");
}

TEST(PlaceInVicinity, EastOfGreenwichWhereLatitudeAndLongitudeCancel) {
  Table t;
  // Cairo: 30 N, 31 E; latitude + longitude (west positive) is near 0.
  t.w.stations.record[1] = "SU1REF    @101200z3000.00N/03100.00E#";
  // 30 + (-31) is -1, so a check that took a small sum for a missing position would leave this
  // station unplaced.
  EXPECT_TRUE(receive::PlaceInVicinity(t.w, "KB3NEW>KIT860,SU1REF*:>hi", 6));
  EXPECT_NEAR(station::RecordLatitude(t.w.stations.record[4]), 30, 0.06);
  EXPECT_NEAR(station::RecordLongitude(t.w.stations.record[4]), -31, 0.06);
}
