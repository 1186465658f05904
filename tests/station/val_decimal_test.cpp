// VAL of plain decimal texts gives the correctly rounded double, the same as a full decimal
// conversion, for every length of whole and fractional part the records carry and beyond.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "station/basic.h"

namespace kite::station {
namespace {

TEST(ValDecimal, AgreesWithAFullConversionDigitForDigit) {
  std::mt19937 rng(7);
  for (int n = 0; n < 20000; ++n) {
    int whole = static_cast<int>(rng() % 12), fraction = static_cast<int>(rng() % 12);
    std::string text = rng() % 4 == 0 ? "-" : "";
    for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + rng() % 10);
    if (fraction > 0 || rng() % 2) text += '.';
    for (int i = 0; i < fraction; ++i) text += static_cast<char>('0' + rng() % 10);
    if (whole == 0 && fraction == 0) continue;
    double want = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(Val(text), want) << text;
  }
  EXPECT_EQ(Val("12345678901234567890"), 12345678901234567890.0) << "past 15 digits";
  EXPECT_EQ(Val(" 3 9.5 "), 39.5) << "blanks between digits are skipped";
  EXPECT_EQ(Val("1.5E3"), 1500);
  EXPECT_TRUE(std::signbit(Val("-0")));
}

}  // namespace
}  // namespace kite::station
