// DX spots placed as stations at the spotted country.
#include "receive/dx_spots.h"

#include <gtest/gtest.h>

#include <fstream>

#include "receive/grid_square.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "station/world.h"
#include "support/station_world.h"

using namespace kite;

namespace {

// Follows a DX cluster spot from its text to a station on the map. The spotted call is reduced to
// a key by DxPrefixKey, LookUpPrefix finds that key in the prefix table and returns a position,
// and DecodeDxSpot writes the station record, unless the comment names a better place. The table
// file is tested too, because the lookup relies on its order. The remaining tests cover the list
// of recent spots and the drawing of the keys.
const platform::LocalTime kStart{2024, 5, 10, 12, 0, 0};

// The data directory is set because the prefix lookups need the table there. The stamp is set by
// hand and comes back in columns 12-18 of each spot's record.
station::World Station() {
  station::World w = kite::testing::MakeWorld("", kStart);
  w.DataDir = std::string(KITE_SOURCE_DIR) + "/data";
  w.time.ZuluStamp = "101600z";
  return w;
}

// A spot as a DX cluster prints it: frequency in 18-25, call in 27-35, comment from 40.
std::string Spot(const std::string& freq, const std::string& call, const std::string& comment) {
  // Pads or cuts to exactly n characters, so a long or an empty field cannot shift the columns
  // after it.
  auto pad = [](std::string s, std::size_t n) { return (s + std::string(n, ' ')).substr(0, n); };
  return "DX de W3LPL:     " + pad(freq, 8) + " " + pad(call, 13) + pad(comment, 28) + "1234Z";
}

}  // namespace

// United States calls become '#', the district digit and a comma, and Canadian ones the same with
// '*'. Other calls give their first three characters in capitals. AG4, KG4, KH6 and KL7 look like
// United States calls but keep keys of their own.
TEST(DxPrefixKey, UnitedStatesCanadianAndOtherCalls) {
  struct Case {
    const char* call;
    const char* key;
  };
  const Case cases[] = {
      {"W1AW", "#1,"},  {"K1ABC", "#1,"},  {"KB1ABC", "#1,"}, {"N6XYZ", "#6,"},  {"AA7BQ", "#7,"},
      {"AF4ZZ", "#4,"}, {"AG4ZZ", "AG4"},  {"KG4AB", "KG4"},  {"VE3XYZ", "*3,"}, {"VA7ABC", "*7,"},
      {"VE9AA", "*9,"}, {"JA1ABC", "JA1"}, {"G4ABC", "G4A"},  {"KH6ABC", "KH6"}, {"KL7XX", "KL7"},
      {"VK2AB", "VK2"}, {"vo1aa", "VO1"},
  };
  for (const auto& c : cases) EXPECT_EQ(receive::DxPrefixKey(c.call), c.key) << c.call;
}

// JA1 has no entry of its own and falls to "JA ", the last one not above it. Longitudes are
// positive to the west, so Japan is -138. The shift varies, hence twenty draws for each key.
TEST(LookUpPrefix, LastEntryNotGreaterThanTheKeyMovedAFewDegrees) {
  station::World w = Station();
  struct Case {
    const char* key;
    double lat, lon;  // the table entry
  };
  const Case cases[] = {
      {"JA1", 36, -138},  // "JA "
      {"#1,", 43, 71},   {"*3,", 45, 79},    {"G4A", 52, 1},
      {"KH6", 21, 157},  {"KG4", 20, 75},  // Guantanamo is not one of the United States call areas
      {"AG4", 39, 98},   {"ZL2", -41, -174},
  };
  for (const auto& c : cases) {
    for (int n = 0; n < 20; ++n) {
      // The text before the position is 18 characters long, which puts the latitude at column 19
      // where the record functions read it.
      station::StationRecord r("KEY       @101200z" + receive::LookUpPrefix(w, c.key));
      ASSERT_EQ(r.Cols(22, 4), " .  ") << c.key;
      double lat = station::RecordLatitude(r), lon = station::RecordLongitude(r);
      // Whole degrees with the minutes' tens kept: -2..+2 and -3..+3 degrees.
      EXPECT_GE(lat, c.lat - 2 - 1e-6) << c.key;
      EXPECT_LT(lat, c.lat + 3) << c.key;
      EXPECT_GE(lon, c.lon - 3 - 1e-6) << c.key;
      EXPECT_LE(lon, c.lon + 3 + 1e-6) << c.key;
    }
  }
  EXPECT_EQ(receive::LookUpPrefix(w, "*0,"), "");  // maritime mobile: no position
  EXPECT_EQ(receive::LookUpPrefix(w, "H5A"), "");  // a series not in use
  // '!' sorts before '#', so no entry is low enough to match.
  EXPECT_EQ(receive::LookUpPrefix(w, "!!!"), "");  // before the first entry
}

TEST(PrefixTable, SortedAndEndingInEnd) {
  std::ifstream f(std::string(KITE_SOURCE_DIR) + "/data/SYSTEM/dxcalls.dat");
  ASSERT_TRUE(f);
  std::string line, last, key;
  int n = 0;
  while (std::getline(f, line)) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    ASSERT_EQ(line[0], '"');
    key = line.substr(1, line.find('"', 1) - 1);
    ASSERT_EQ(key.size(), 3u) << line;
    if (key == "END") break;
    // Strictly rising keys also rule out doubles. The first key is compared with an empty string,
    // which is below any key.
    EXPECT_LT(last, key);
    last = key;
    ++n;
  }
  // If the file ran out without END, key would still hold the last ordinary entry and this would
  // fail.
  EXPECT_EQ(key, "END");
  EXPECT_FALSE(std::getline(f, line));
  EXPECT_GT(n, 300);
}

TEST(DecodeDxSpot, PlacedByCallPrefix) {
  station::World w = Station();
  std::string line = "N3DX>KIT860:" + Spot("14025.0", "JA1ABC", "cq up 2");
  // 12 is the position of the colon counted from 1, so the spot's own columns start right after
  // it.
  receive::DecodeDxSpot(w, line, 12);
  ASSERT_EQ(w.stations.StationCount, 1);
  const auto& r = w.stations.record[1];
  EXPECT_EQ(r.Cols(1, 18), "JA1ABC    /101600z");
  EXPECT_EQ(r.Cols(37, 9), "d ByCall/");
  EXPECT_EQ(r.Cols(46, 28), "cq up 2" + std::string(21, ' '));
  EXPECT_EQ(r.Cols(74, 7), "14025.0");
  EXPECT_NEAR(station::RecordLatitude(r), 36, 3);
}

TEST(DecodeDxSpot, IslandReferenceAndUnknownPrefix) {
  station::World w = Station();
  receive::DecodeDxSpot(w, "N3DX>KIT860:" + Spot("7005.0", "VP8ABC", "IOTA SA-002"), 12);
  EXPECT_EQ(w.stations.record[1].Cols(37, 9), "i -IOTA-/");
  // A prefix without a place: the station is made but not placed.
  receive::DecodeDxSpot(w, "N3DX>KIT860:" + Spot("7005.0", "S41XX", "up 5"), 12);
  ASSERT_EQ(w.stations.StationCount, 2);
  EXPECT_EQ(w.stations.record[2].Cols(11, 27), "@101600z0000.00N/00000.00W/");
  // A spot of the own call does not move the own station.
  w.stations.record[0] = "KB3ABC    @101200z3859.11N/07629.11W>";
  receive::DecodeDxSpot(w, "N3DX>KIT860:" + Spot("7005.0", "KB3ABC", "up 5"), 12);
  EXPECT_EQ(w.stations.record[0].Trimmed(), "KB3ABC    @101200z3859.11N/07629.11W>");
  // A spot without a call names no station.
  receive::DecodeDxSpot(w, "N3DX>KIT860:" + Spot("7005.0", "", "up 5"), 12);
  EXPECT_EQ(w.stations.StationCount, 2);
}

TEST(DecodeDxSpot, SixCharacterLocator) {
  station::World w = Station();
  // An empty position for a plain locator means that grid squares are switched off, and the spot
  // could not be placed by one.
  if (receive::ParseGridSquare(w, "[FM19LA]", 0, "K3ABC    ").position.empty())
    GTEST_SKIP() << "grid squares are not decoded in this build";
  receive::DecodeDxSpot(w, "N3DX>KIT860:" + Spot("50125.0", "K3ABC", "FM19la tnx"), 12);
  EXPECT_EQ(w.stations.record[1].Cols(37, 9), "G GridSQ/");
}

// Slots 1 to 9 are used in turn and the tenth spot overwrites slot 1. Slot 0 is left out of the
// cycle. The leading "DX de " is not stored.
TEST(StoreDxLine, NineSlotsCycling) {
  station::World w = Station();
  for (int i = 1; i <= 10; ++i) receive::StoreDxLine(w, "DX de spot " + std::to_string(i));
  EXPECT_EQ(w.decode.DxIndex, 1);
  EXPECT_EQ(station::RTrim(w.decode.DxTable[1].Text()), "spot 10");
  EXPECT_EQ(station::RTrim(w.decode.DxTable[9].Text()), "spot 9");
  EXPECT_EQ(station::RTrim(w.decode.DxTable[0].Text()), "");  // the own resource line
}

TEST(KeepResourceLine, TheOwnEntryOutlastsTheSpots) {
  station::World w = Station();
  receive::KeepResourceLine(w, "KX1DEM-9 >146.520   Net Hall");
  for (int i = 1; i <= 10; ++i) receive::StoreDxLine(w, "DX de spot " + std::to_string(i));
  EXPECT_EQ(station::RTrim(w.decode.DxTable[0].Text()), "KX1DEM-9 >146.520   Net Hall");
  EXPECT_EQ(station::RTrim(w.decode.DxTable[1].Text()), "spot 10");
}

TEST(DrawDxPrefixes, KeysOnTheMap) {
  station::World w = Station();
  w.map.CenterLat = 40;
  w.map.CenterLon = 90;
  w.map.ViewRange = 2048;
  // The scale is set together with the range: 10000 / 2048 is about 4.9 pixels to a degree.
  w.map.PixelsPerDegree = 10000 / 2048.0f;
  receive::DrawDxPrefixes(w);
  EXPECT_EQ(w.error.ErrorContext, "In DXall");
  std::string screen;
  for (int r = 1; r <= w.display.PromptRow; ++r) screen += w.screen().RowText(r);
  EXPECT_NE(screen.find("#9,"), std::string::npos);
  EXPECT_EQ(screen.find("JA "), std::string::npos);  // far off the view
}
