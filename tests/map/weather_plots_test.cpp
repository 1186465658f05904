// Weather over the map: the wind field interpolated from the weather stations, the zones of
// the weather service, and the DF fade plot of the DF reports.
#include "map/weather_plots.h"

#include <gtest/gtest.h>

#include <string>

#include "../persist/temp_tree.h"
#include "../support/png_colours.h"
#include "map/map_world.h"
#include "map/plot.h"
#include "map/png_golden.h"
#include "map/projection.h"
#include "station/position_text.h"

namespace kite::map {
namespace {

TEST(WindField, GoldenFromThreeWeatherStations) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39, 77, 64);
  auto& t = w.stations;
  t.record[1] = "K1WXA     @151200z3920.00N/07740.00W_270/015g020t050";
  t.record[2] = "K1WXB     @151200z3840.00N/07620.00W_180/005g010t055";
  t.record[3] = "K1WXC     @151200z3910.00N/07610.00W_045/000g000t060";  // calm: no magnitude
  t.record[4] = "K1CAR     @151200z3900.00N/07700.00W>090/040";          // no weather symbol
  t.StationCount = 4;
  DrawWindField(w);
  EXPECT_EQ(w.screen().PixelAt(20, 15), 9) << "a dot at every grid point";
  EXPECT_TRUE(testing::MatchesGoldenPng(w.screen(), "wind_field"));
  auto colours = testing::ColourCounts(testing::GoldenPng("wind_field").string());
  EXPECT_GT(colours[7], 500) << "the wind lines";
  EXPECT_GT(colours[9], 400) << "the grid dots";
  EXPECT_EQ(colours.count(15), 0u);
}

TEST(WindField, AStationOnAGridPointAddsNoTerm) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39, 77, 64);
  // Put the only weather station on the screen point of grid point (320, 160) or next to it.
  float lat = 0, lon = 0;
  ScreenToMap(w, 320, 160, lat, lon);
  w.stations.record[1] =
      "K1WXA     @151200z" + station::FormatLatLon(lat, lon, '/') + "_090/020g020t050";
  w.stations.StationCount = 1;
  DrawWindField(w);
  for (int y = 0; y < w.screen().height(); ++y)
    for (int x = 0; x < 640; ++x) ASSERT_GE(w.screen().PixelAt(x, y), 0);
  EXPECT_EQ(w.screen().PixelAt(320, 15), 9);
}

TEST(Zones, CirclesOfTheirRadius) {
  testing::TempTree tree;
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  w.DataDir = tree.root();
  tree.Write("NWSzones.txt", "XXZ001,39.0,-77.0,10\r\nXXZ002,39.2,-76.5,4\r\n");
  testing::SetUpMap(w, 39, 77, 64);
  ASSERT_TRUE(DrawZones(w));
  int x = static_cast<int>(Xval(w, 77)), y = static_cast<int>(Yval(w, 39));
  int r = static_cast<int>(10 * 175 / 64.0f);
  EXPECT_EQ(w.screen().PixelAt(x + r, y), 15);
  EXPECT_EQ(w.screen().PixelAt(x, y), 0);
  tree.Write("NWSzones.txt", "");
  std::filesystem::remove(tree.path("NWSzones.txt"));
  EXPECT_FALSE(DrawZones(w));
}

TEST(DfFadePlot, WeakestFirstThenTheDfCircles) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39, 77, 32);
  auto& t = w.stations;
  t.record[1] = "K1DFA     @151200z3900.00N/07700.00W\\DFS2360";
  t.record[2] = "K1DFB     @151200z3900.00N/07700.00W\\DFS8360";
  t.record[3] = "K1DFC     @151200z3910.00N/07640.00W\\DFS0360";
  t.StationCount = 3;
  w.maps.FeatureCalls = 0;
  w.map.DfPlotFirst = 1;
  w.map.DfPlotLast = 9;  // "Heard": no strength 0
  DfFadePlot(w);
  EXPECT_EQ(w.map.PlotMode, 3);
  // Strength 8 is drawn after strength 2, over it: its colour (slot 8, 4) holds the centre.
  int x = static_cast<int>(Xval(w, 77)), y = static_cast<int>(Yval(w, 39));
  w.map.PlotMode = 2;  // the radius during the fade
  int r8 = static_cast<int>(PhgRadius(w, "DFS8360").radius * w.map.PixelsPerDegree / 51);
  EXPECT_EQ(w.screen().PixelAt(x + r8 / 2, y), 4);
  int cx = static_cast<int>(Xval(w, 76 + 40.0f / 60)),
      cy = static_cast<int>(Yval(w, 39 + 10.0f / 60));
  EXPECT_EQ(w.screen().PixelAt(cx + 20, cy), 0) << "strength 0 is left out of a Heard plot";
}

}  // namespace
}  // namespace kite::map
