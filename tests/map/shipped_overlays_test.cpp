// The shipped overlay data reads as the station reads it: 37 charts of 24 characters, routes
// with rising miles, zones with a size, and overlay files of sample records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../persist/temp_tree.h"
#include "map/overlay_data.h"
#include "station/basic.h"

namespace kite::map {
namespace {

// The path is built from the source directory compiled into the test, so the result does not
// depend on the folder the test is started in.
std::string Shipped(const std::string& rel) {
  return testing::ReadFile(std::string(KITE_SOURCE_DIR) + "/data/" + rel);
}

TEST(ShippedOverlays, ThirtySevenSectionalCharts) {
  std::string text = Shipped("SYSTEM/CAPGRID.dat");
  for (const std::string& line : platform::SplitLines(text)) EXPECT_EQ(line.size(), 24u) << line;
  auto charts = ParseCapGrid(text);
  ASSERT_EQ(charts.size(), 37u);
  for (const CapChart& c : charts) {
    SCOPED_TRACE(c.Name);
    EXPECT_GE(c.Lat, 24);
    EXPECT_LE(c.Lat, 49.5);
    EXPECT_GE(c.Lon, 61);
    EXPECT_LE(c.Lon, 125);
    EXPECT_GT(c.Columns, 0);
    EXPECT_GT(c.Rows, 0);
  }
}

TEST(ShippedOverlays, RoutesRiseInMiles) {
  auto posts = ParseMileMarkers(Shipped("SYSTEM/MM-DATA.DAT"));
  ASSERT_GT(posts.size(), 10u);
  // Miles must rise strictly between neighbours of one route. Where the route changes nothing is
  // compared, so the next route may start again at a low mile. The size check above is fatal
  // because front() below needs an entry.
  for (std::size_t i = 1; i < posts.size(); ++i)
    if (posts[i].Route == posts[i - 1].Route) {
      EXPECT_GT(posts[i].Mile, posts[i - 1].Mile);
    }
  EXPECT_EQ(posts.front().Route, "VA95");
}

TEST(ShippedOverlays, ZonesOfFourStates) {
  auto zones = ParseZones(Shipped("NWSzones.txt"));
  ASSERT_GT(zones.size(), 100u);
  for (const Zone& z : zones) {
    SCOPED_TRACE(z.Name);
    EXPECT_EQ(z.Name[2], '_');
    EXPECT_GT(z.Radius, 0);
    // Zones hold west longitudes as negative numbers, while the charts above and the map view
    // count west as positive.
    EXPECT_LT(z.Lon, -74) << "longitude east positive";
  }
}

TEST(ShippedOverlays, OverlayFilesHoldMarkedSamples) {
  int files = 0;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(KITE_SOURCE_DIR) + "/data/POS")) {
    if (e.path().extension() != ".POS") continue;
    ++files;
    SCOPED_TRACE(e.path().filename().string());
    std::string text = testing::ReadFile(e.path());
    auto lines = platform::SplitLines(text);
    ASSERT_FALSE(lines.empty());
    std::string record;
    EXPECT_EQ(ReadOverlayLine(lines[0], "151200z", record), OverlayLine::kComment);
    EXPECT_NE(lines[0].find("SAMPLE"), std::string::npos);
    // Only the first line may be a comment; a second one further down would fail here.
    for (std::size_t i = 1; i < lines.size(); ++i)
      EXPECT_EQ(ReadOverlayLine(lines[i], "151200z", record), OverlayLine::kRecord);
  }
  // Adding or removing a .POS file means changing this count.
  EXPECT_EQ(files, 11);
}

TEST(ShippedOverlays, PointsTableKeysAReference) {
  std::string record = "K1REF     @151200z4000.A0N/04000.01W-";
  ASSERT_TRUE(ApplyReferencePoint(record, Shipped("POINTS.TBL")));
  // The position starts at offset 18, after ten characters of name, the "@" and the seven of
  // "151200z". Its 18 characters are 8 of latitude, a slash and 9 of longitude.
  EXPECT_EQ(record.substr(18, 18), "3858.68N/07629.52W");
}

}  // namespace
}  // namespace kite::map
