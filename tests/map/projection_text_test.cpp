/*
 * Checks the fixed-width text made from numbers and from positions in signed degrees, where north
 * and west are positive.
 */
#include <gtest/gtest.h>

#include "map/projection.h"

using namespace kite;

TEST(PadNumber, LeadingZerosSignAndCap) {
  struct Case {
    double v;
    int width;
    const char* text;
  };
  // The minus sign uses up one place of the width, fractions are cut off rather than rounded, and
  // 99999 comes out as 32000.
  const Case cases[] = {
      {5, 3, "005"},   {-5, 3, "-05"},      {-1, 3, "-01"}, {360, 3, "360"},      {12.9, 3, "012"},
      {18, 4, "0018"}, {99999, 5, "32000"}, {0, 2, "00"},   {1013.2, 5, "01013"},
  };
  for (const auto& c : cases) EXPECT_EQ(map::PadNumber(c.v, c.width), c.text) << c.v;
}

TEST(FormatLatLon, PositionText) {
  // The sign is dropped: half a degree is 30 minutes.
  EXPECT_EQ(map::DegreesToText(-0.5), "00030.00");
  EXPECT_EQ(map::FormatLatLon(38.985167, 76.485167, "/", ""), "3859.11N/07629.11W");
  EXPECT_EQ(map::FormatLatLon(-33.5, -151.25, "\\", "x"), "3330.00S\\15115.00Ex");
  EXPECT_EQ(map::FormatLatLon(10, 190, "/", ""), "1000.00N/17000.00E");  // past the date line
}
