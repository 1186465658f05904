// The figure language: moves, prefixes, colour, turns, aspect, and the pen that carries over.
#include "platform/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/golden.h"
#include "platform/kite_error.h"
#include "platform/screen.h"

namespace kite::platform {
namespace {

using testing::MatchesGolden;
using testing::RegionArt;

Screen At(int x, int y) {
  Screen s;
  s.SetMode(9);
  s.pen.x = x;
  s.pen.y = y;
  return s;
}

// The drawn pixels of a figure started at (8, 8) with the given pen colour 15, as text art of
// the 17x17 square around the start.
std::string Art(std::string_view figure, double aspect = 1.0) {
  Screen s = At(8, 8);
  s.pen.aspect = aspect;
  Draw(s, figure);
  return RegionArt(s, 0, 0, 17, 17);
}

TEST(Figure, MovesPrefixesAndCoordinatesDrawWhatTheySay) {
  struct Case {
    const char* figure;
    const char* same_as;  // another way of drawing exactly the same
  } cases[] = {
      {"u3r3d3l3", "U3R3D3L3"},                // upper or lower case
      {"u r d l", "u1;r1;d1;l1"},              // omitted count, blanks, semicolons
      {"e2f2g2h2", "m+2,-2m+2,2m-2,2m-2,-2"},  // diagonals, relative m
      {"m12,3", "m+4,-5"},                     // absolute m from (8,8)
      {"bm+2,0r3", "bm10,8r3"},                // b moves without drawing
      {"nu4nr4nd4nl4", "u4d8u4r4l8"},          // n returns to the start
      {"nbr5u2", "u2"},                        // b and n together
      {"ta90u4", "l4"},                        // turned counter-clockwise
      {"ta-90u4", "r4"},                       // and clockwise
      {"ta180u4r2", "d4l2"},                   //
      {"ta90u2ta0u2", "l2u2"},                 // ta0 resets
  };
  for (const auto& c : cases) EXPECT_EQ(Art(c.figure), Art(c.same_as)) << c.figure;
}

TEST(Figure, RelativeAndAbsoluteMovesAndColours) {
  Screen s = At(10, 10);
  Draw(s, "c12m+5,-3c10m-4,4c14bm3,4r2");
  EXPECT_EQ(s.PixelAt(13, 8), 12);   // on the first relative move
  EXPECT_EQ(s.PixelAt(15, 7), 10);   // where the second starts
  EXPECT_EQ(s.PixelAt(11, 11), 10);  // end of the second, in the new colour
  EXPECT_EQ(s.PixelAt(3, 4), 14);    // absolute point reached without drawing, then r2
  EXPECT_EQ(s.PixelAt(5, 4), 14);
  EXPECT_EQ(s.PixelAt(7, 6), 0);  // nothing on the way to the absolute point
  EXPECT_EQ(s.pen.x, 5);
  EXPECT_EQ(s.pen.y, 4);
  EXPECT_EQ(s.pen.colour, 14);
}

TEST(Figure, ThePenCarriesOverFromCallToCall) {
  Screen s = At(20, 20);
  Draw(s, "c9r5");
  Draw(s, "d5");    // continues from (25, 20) in colour 9
  Draw(s, "ta90");  // a turn alone carries over too
  Draw(s, "u3");    // now leftwards
  EXPECT_EQ(s.PixelAt(25, 25), 9);
  EXPECT_EQ(s.PixelAt(22, 25), 9);
  EXPECT_EQ(s.pen.x, 22);
  EXPECT_EQ(s.pen.y, 25);
  // A caller's own pen leaves the screen's colour and turn alone.
  FigurePen mine;
  mine.x = 100;
  mine.y = 100;
  mine.colour = 4;
  Draw(s, mine, "r3");
  EXPECT_EQ(s.PixelAt(103, 100), 4);
  EXPECT_EQ(mine.x, 103);
  EXPECT_EQ(s.pen.colour, 9);
  EXPECT_EQ(s.pen.angle, 90);
}

TEST(Figure, VerticalMovesAreScaledByTheAspect) {
  Screen s = At(10, 10);
  s.pen.aspect = 4.0 / 7.0;
  Draw(s, "d7r7u7");
  EXPECT_EQ(s.PixelAt(10, 14), 15);
  EXPECT_EQ(s.PixelAt(10, 15), 0);
  EXPECT_EQ(s.PixelAt(17, 14), 15);
  EXPECT_DOUBLE_EQ(s.pen.y, 10);
  // Turned moves are scaled after the turn: a turned "r" is a vertical move.
  Draw(s, "ta90r7");
  EXPECT_NEAR(s.pen.y, 6, 1e-9);
}

TEST(Figure, TurnedFiguresCloseWhereTheyStarted) {
  for (int a : {37, -45, -90, -135, -200, -359}) {
    Screen s = At(100, 100);
    Draw(s, "ta" + std::to_string(a) + "u5r5d5l5bd3l9e9f9l9bu3");
    EXPECT_NEAR(s.pen.x, 100, 1e-9) << a;
    EXPECT_NEAR(s.pen.y, 100, 1e-9) << a;
  }
}

// The triangle and car figures pointing north, east (course 90: TA-90) and south-west.
TEST(Figure, RotatedSymbolsMatchTheirGoldenImage) {
  Screen s;
  s.SetMode(9);
  const char* triangle = "bd3l9e9f9l9";
  const char* car = "bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4";
  int x = 12;
  for (int a : {0, -90, -225}) {
    s.pen = FigurePen{};
    s.pen.x = x;
    s.pen.y = 12;
    Draw(s, "ta" + std::to_string(a) + std::string(triangle));
    s.pen.x = x;
    s.pen.y = 36;
    Draw(s, "c14ta" + std::to_string(a) + std::string(car));
    x += 26;
  }
  EXPECT_TRUE(MatchesGolden(s, "figures_turned", 0, 0, 78, 50));
}

// A service sign: the 14x10 box drawn from the centre and back, then filled.
TEST(Figure, BlueSignBoxIsFilledFromThePen) {
  Screen s = At(30, 30);
  Draw(s, "c1bd5l7u10r14d10l7bu5");
  EXPECT_EQ(s.pen.x, 30);
  EXPECT_EQ(s.pen.y, 30);
  Draw(s, "p1,1");
  for (int y = 20; y <= 40; ++y)
    for (int x = 16; x <= 44; ++x) {
      bool inside = x >= 23 && x <= 37 && y >= 25 && y <= 35;
      ASSERT_EQ(s.PixelAt(x, y), inside ? 1 : 0) << x << "," << y;
    }
  // A trailing prefix with no move is harmless.
  Draw(s, "c4bgb");
  EXPECT_EQ(s.pen.x, 29);
  EXPECT_EQ(s.pen.y, 31);
}

TEST(Figure, AnUnknownCommandIsAnIllegalFunctionCall) {
  for (const char* bad : {"u3x", "m3", "m,3", "c", "tb5", "p1", "u.", "m+,3"}) {
    Screen s = At(10, 10);
    try {
      Draw(s, bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const KiteError& e) {
      EXPECT_EQ(e.number(), errclass::kIllegalFunction) << bad;
    }
  }
  // What came before the fault stays drawn.
  Screen s = At(10, 10);
  EXPECT_THROW(Draw(s, "r3z"), KiteError);
  EXPECT_EQ(s.PixelAt(13, 10), 15);
}

// Figures come from data files: whatever the text, drawing either works or raises the error,
// and never reaches outside the page.
TEST(Figure, ArbitraryTextDrawsOrFailsCleanly) {
  std::mt19937 rng(11);
  const std::string alphabet = "udlrefghmbncpta0123456789+-,.; UDxz";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(1, 40);
  Screen s = At(320, 175);
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    for (std::size_t i = length(rng); i > 0; --i) text += alphabet[pick(rng)];
    if (n % 50 == 0) text += "u99999999999999999999r1e400";
    try {
      Draw(s, text);
    } catch (const KiteError& e) {
      EXPECT_EQ(e.number(), errclass::kIllegalFunction);
    }
    if (std::abs(s.pen.x) > 1e8 || std::abs(s.pen.y) > 1e8) s.pen = FigurePen{};
  }
}

}  // namespace
}  // namespace kite::platform
