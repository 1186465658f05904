// The BASIC-like text and number helpers, one table of cases each.
#include "station/basic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "station/fixed_text.h"

namespace kite::station {

namespace {

TEST(Basic, Val) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"123", 123},  {"  42abc", 42}, {"-7.5", -7.5},      {"+3", 3},      {"", 0},
      {"   ", 0},    {"abc", 0},      {"W123", 0},         {".5", 0.5},    {"1 2 3", 123},
      {"12-34", 12}, {"&H1F", 31},    {"&HFFF6", 65526},   {"&o17", 15},   {"1E3", 1000},
      {"2E", 2},     {"-", 0},        {"0038.98N", 38.98}, {"7460", 7460},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << "Val(\"" << c.text << "\")";
}

// Plain decimal texts of every length and shape read to the very double the full decimal
// reading gives (bit for bit, signs of zero included), with leading blanks and trailing text.
TEST(Basic, ValOfPlainDecimalsIsTheCorrectlyRoundedValue) {
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  const char* tails[] = {"", "N", "W/", " ", "-12", "..5", "x"};
  for (int n = 0; n < 200000; ++n) {
    std::string t(next() % 3, ' ');
    switch (next() % 4) {
      case 0:
        t += '-';
        break;
      case 1:
        t += '+';
        break;
      default:
        break;
    }
    int digits = 1 + static_cast<int>(next() % 24);
    int point = static_cast<int>(next() % (digits + 2)) - 1;  // -1: no point
    for (int d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      t += static_cast<char>('0' + next() % 10);
    }
    t += tails[next() % (sizeof tails / sizeof tails[0])];
    double want = std::strtod(t.c_str(), nullptr);
    double got = Val(t);
    ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "Val(\"" << t << "\") = " << got;
  }
}

TEST(Basic, InstrMidLeftRight) {
  EXPECT_EQ(Instr("WIDE3-1", "-"), 6);
  EXPECT_EQ(Instr(7, "A:B:C:D", ":"), 0);
  EXPECT_EQ(Instr(3, "A:B:C", ":"), 4);
  EXPECT_EQ(Instr(1, "", "x"), 0);
  EXPECT_EQ(Instr(9, "abc", "c"), 0);  // a start past the end finds nothing
  EXPECT_EQ(Instr(0, "abc", "a"), 1);  // a start before the text counts from its beginning
  EXPECT_EQ(Instr(2, "abc", ""), 2);

  EXPECT_EQ(Mid("KITE STATION", 6), "STATION");
  EXPECT_EQ(Mid("KITE", 3, 10), "TE");  // a range past the end yields what exists
  EXPECT_EQ(Mid("KITE", 5, 2), "");
  EXPECT_EQ(Mid("KITE", 0, 2), "KI");
  EXPECT_EQ(Mid("KITE", 2, 0), "");
  EXPECT_EQ(Left("KITE", 9), "KITE");
  EXPECT_EQ(Left("KITE", -1), "");
  EXPECT_EQ(Right("KITE", 2), "TE");
  EXPECT_EQ(Right("KITE", 0), "");
  EXPECT_EQ(Right("KITE", 40), "KITE");
}

TEST(Basic, NumberText) {
  struct Case {
    double value;
    const char* str;
    const char* num;
  } cases[] = {
      {5, " 5", "5"},
      {-1, "-1", "-1"},
      {0, " 0", "0"},
      {0.5, " .5", ".5"},
      {-0.25, "-.25", "-.25"},
      {38.98, " 38.98", "38.98"},
      {76.48, " 76.48", "76.48"},
      {9600, " 9600", "9600"},
      {1800, " 1800", "1800"},
      {1.0 / 3, " .3333333", ".3333333"},
      {10000000, " 1E+07", "1E+07"},
      {9999999, " 9999999", "9999999"},
      {0.00001, " 1E-05", "1E-05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(c.value), c.str) << c.value;
    EXPECT_EQ(NumText(c.value), c.num) << c.value;
  }
}

TEST(Basic, CaseTrimAndPadding) {
  EXPECT_EQ(UCase("n0call-9 kite"), "N0CALL-9 KITE");
  EXPECT_EQ(LCase("WIDE2-2"), "wide2-2");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(RTrim("abc   "), "abc");
  EXPECT_EQ(ZeroPad(7, 2), "07");
  EXPECT_EQ(ZeroPad(123, 2), "123");
  EXPECT_EQ(Asc(""), 0);
  EXPECT_EQ(Asc("\xF8"), 248);
  EXPECT_EQ(Int(-0.5), -1);
  EXPECT_EQ(Fix(-0.5), 0);
}

TEST(FixedText, PadsCutsAndWritesAtColumns) {
  FixedText<10> t("N0CALL");
  EXPECT_EQ(t.Text(), "N0CALL    ");
  t = "ABCDEFGHIJKLMNOP";
  EXPECT_EQ(t.Text(), "ABCDEFGHIJ");  // cut at the width

  // Writing at a column replaces from there to the end and keeps the width.
  t.Put(4, "xy");
  EXPECT_EQ(t.Text(), "ABCxy     ");
  // With a length only those columns change.
  t = "ABCDEFGHIJ";
  t.Put(4, "xy", 3);
  EXPECT_EQ(t.Text(), "ABCxy GHIJ");
  t.Put(9, "1234");
  EXPECT_EQ(t.Text(), "ABCxy GH12");
  t.Put(11, "zz");  // past the end: nothing
  EXPECT_EQ(t.Text(), "ABCxy GH12");

  EXPECT_EQ(t.Cols(8, 5), "H12");  // a range past the end yields what exists
  EXPECT_EQ(t.Cols(11, 2), "");
  EXPECT_EQ(t.At(0), ' ');
  EXPECT_EQ(t.At(10), '2');
  EXPECT_EQ(t.Trimmed(), "ABCxy GH12");
  FixedText<80> rec("N0CALL   ");
  EXPECT_EQ(rec.Trimmed(), "N0CALL");
  EXPECT_EQ(rec.From(79).size(), 2u);
}

}  // namespace
}  // namespace kite::station
