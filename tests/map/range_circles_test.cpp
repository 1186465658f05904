// Range circles: the reach of PHG, DFS, Rng and WAR fields, a range circle drawn at its size,
// and a golden view of the fixed PHG circles of several stations with directivity.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "map/map_world.h"
#include "map/plot.h"
#include "map/png_golden.h"
#include "map/projection.h"

namespace kite::map {
namespace {

struct PhgCase {
  const char* name;
  const char* field;
  int plot_mode;
  float radius, directivity, second;
};
void PrintTo(const PhgCase& c, std::ostream* os) { *os << c.name; }

class Reach : public ::testing::TestWithParam<PhgCase> {};
TEST_P(Reach, OfTheField) {
  const PhgCase& c = GetParam();
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w);
  w.map.PlotMode = c.plot_mode;
  RangeCircle r = PhgRadius(w, c.field);
  EXPECT_NEAR(r.radius, c.radius, 0.01);
  EXPECT_FLOAT_EQ(r.directivity, c.directivity);
  EXPECT_FLOAT_EQ(r.second, c.second);
}
INSTANTIATE_TEST_SUITE_P(
    Fields, Reach,
    ::testing::Values(
        // p 0.8 W, h 10 ft, g 1: sqrt(20 x sqrt(0.04)).
        PhgCase{"AllZerosIsTwoMiles", "PHG0000", -1, 2.0f, 0, 0},
        // ":" is 10 doublings of 10 ft, 10240 ft: sqrt(2 x 10240 x sqrt(0.04)).
        PhgCase{"HeightColonIs10240Feet", "PHG0:00", -1, 64.0f, 0, 0},
        PhgCase{"StandingDefault", "PHG5130", -1, 7.95f, 0, 0},
        PhgCase{"MovingDefault", "PHG3020", -1, 4.11f, 0, 0},
        PhgCase{"DirectivityCappedAt360", "PHG5138", -1, 7.95f, 360, 0},
        PhgCase{"DirectivityEast", "PHG5132", -1, 7.95f, 90, 0},
        PhgCase{"HalvedForMobiles", "PHG5130", 99, 3.975f, 0, 0},
        PhgCase{"RangeInMiles", "Rng0025", -1, 25, 0, 0},
        PhgCase{"TwoRadii", "WAR1520", -1, 15, 0, 20},
        // A DF report's strength counts as 10 W; h 80 ft, g 10^0.6.
        PhgCase{"DfStrength", "DFS2360", -1, 15.02f, 0, 0},
        // During the fade plot a strength of 2 counts as 10/4 W.
        PhgCase{"DfStrengthFading", "DFS2360", 2, 10.62f, 0, 0},
        PhgCase{"UnknownKindIsTenMiles", "XYZ1234", -1, 10, 0, 0}),
    [](const auto& i) { return std::string(i.param.name); });

// A row of the screen from x1 to x2 holds the colour.
bool RowHas(station::World& w, int y, int x1, int x2, int colour) {
  for (int x = x1; x <= x2; ++x)
    if (w.screen().PixelAt(x, y) == colour) return true;
  return false;
}

TEST(RangeCircle, Rng0025DrawsTwentyFiveMiles) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39, 77, 64);
  w.map.PlotMode = -1;
  w.maps.FeatureCalls = 0;
  w.stations.record[1] = "K1RNG     @151200z3900.00N/07700.00W-Rng0025 sample";
  w.stations.StationCount = 1;
  float ring = 0;
  ASSERT_TRUE(DrwUnit(w, ring, 1, "", 0, 0));
  EXPECT_FLOAT_EQ(ring, 25);
  int x = static_cast<int>(Xval(w, 77)), y = static_cast<int>(Yval(w, 39));
  int r = static_cast<int>(25 * w.map.PixelsPerDegree / 51);  // 76 pixels at range 64
  EXPECT_TRUE(RowHas(w, y, x + r - 1, x + r + 1, 15));
  EXPECT_TRUE(RowHas(w, y, x - r - 1, x - r + 1, 15));
  EXPECT_FALSE(RowHas(w, y, x + 12, x + r - 3, 15)) << "one circle, nothing inside it";
}

TEST(PhgGolden, FixedCirclesWithDirectivity) {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39, 77, 32);
  w.map.PlotMode = -1;
  auto& t = w.stations;
  t.record[1] = "K1OMNI    @151200z3900.00N/07700.00W#PHG5130 omni";
  t.record[2] = "K1EAST    @151200z3905.00N/07640.00W#PHG5132 east";
  t.record[3] = "K1SOUTH   @151200z3850.00N/07720.00W#PHG3364 south";
  t.record[4] = "K1LOW     @151200z3912.00N/07718.00W&PHG0000";
  t.record[5] = "K1CAR     !151200z3848.00N/07650.00W>090/030";
  t.record[6] = "K1RNG     @151200z3910.00N/07650.00W-Rng0012";
  t.StationCount = 6;
  PlotAllStations(w);
  // Each directional circle lies a third of its radius towards its bearing.
  int x = static_cast<int>(Xval(w, 76.0f + 40.0f / 60)),
      y = static_cast<int>(Yval(w, 39 + 5.0f / 60));
  float r = PhgRadius(w, "PHG5132").radius * w.map.PixelsPerDegree / 51;
  EXPECT_TRUE(
      RowHas(w, y, x + static_cast<int>(r * 4 / 3) - 1, x + static_cast<int>(r * 4 / 3) + 1, 15));
  EXPECT_TRUE(testing::MatchesGoldenPng(w.screen(), "phg_circles"));
}

}  // namespace
}  // namespace kite::map
