// The position text helpers: fixed-width numbers and the 18-character latitude/longitude text.
#include "station/position_text.h"

#include <gtest/gtest.h>

namespace kite::station {
namespace {

TEST(PositionText, PadNumber) {
  // Fractions are dropped, a minus sign uses one column, and the rightmost columns are kept. Both
  // large cases fit a ceiling of 32000: 40000 gives "032000", and 123456 in four columns gives
  // "2000".
  struct Case {
    double v;
    int width;
    const char* text;
  } cases[] = {
      {7, 3, "007"},         {-5, 3, "-05"},      {88.9, 3, "088"}, {40000, 6, "032000"},
      {1789.2, 6, "001789"}, {123456, 4, "2000"}, {0, 2, "00"},
  };
  for (const auto& c : cases) EXPECT_EQ(PadNumber(c.v, c.width), c.text) << c.v;
}

// Longitude is positive to the west, so -151.25 prints as 15115.00E. The fraction becomes minutes:
// 0.985167 * 60 gives 59.11.
TEST(PositionText, DegreesAndPositionText) {
  EXPECT_EQ(DegreesToText(-0.5), "00030.00");
  EXPECT_EQ(FormatLatLon(38.985167, 76.485167, '/'), "3859.11N/07629.11W");
  EXPECT_EQ(FormatLatLon(-33.5, -151.25, '\\'), "3330.00S\\15115.00E");
  EXPECT_EQ(FormatLatLon(0, 0, '/', ".vicinity"), "0000.00N/00000.00W.vicinity");
}

}  // namespace
}  // namespace kite::station
