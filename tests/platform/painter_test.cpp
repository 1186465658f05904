// The painter primitives on small regions of a 640x350 page.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/golden.h"
#include "platform/screen.h"

namespace kite::platform {
namespace {

using testing::MatchesGolden;

Screen Fresh() {
  Screen s;
  s.SetMode(9);
  return s;
}

TEST(Line, StylePatternsStartWithTheHighBitAtTheFirstPixel) {
  Screen s = Fresh();
  struct Case {
    std::uint16_t style;
    const char* row;  // 40 pixels from x = 0
  } cases[] = {
      {0xFFFF, "7777777777777777777777777777777777777777"},
      {0x00FF, "........77777777........77777777........"},
      {0x1111, "...7...7...7...7...7...7...7...7...7...7"},
      {0xF0F0, "7777....7777....7777....7777....7777...."},
      {0x8000, "7...............7...............7......."},
  };
  int y = 10;
  for (const auto& c : cases) {
    s.Line(0, y, 39, y, 7, c.style);
    EXPECT_EQ(testing::RegionArt(s, 0, y, 40, 1), std::string(c.row) + "\n")
        << "style " << std::hex << c.style;
    y += 2;
  }
}

TEST(Line, DiagonalsSteepAndReversedLinesMatchTheirGoldenImage) {
  Screen s = Fresh();
  s.Line(0, 0, 23, 7, 15);            // shallow
  s.Line(0, 0, 6, 17, 14);            // steep
  s.Line(23, 0, 12, 11, 12);          // 45 degrees, drawn right to left
  s.Line(23, 17, 2, 14, 10, 0x00FF);  // dotted, right to left
  s.Line(20, 9, 20, 9, 9);            // a single point
  EXPECT_TRUE(MatchesGolden(s, "line_shapes", 0, 0, 24, 18));
}

// Clipping cuts a line without moving its pixels or the phase of its style: a clipped line is
// the unclipped line with the outside pixels dropped, however far away its ends are.
TEST(Line, ClippingKeepsTheSamePixelsAndStylePhase) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-400, 1000);
  std::uniform_int_distribution<int> style_bits(0, 0xFFFF);
  for (int n = 0; n < 300; ++n) {
    int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    auto style = static_cast<std::uint16_t>(n % 3 == 0 ? 0xFFFF : style_bits(rng));
    Screen clipped = Fresh(), whole = Fresh();
    clipped.SetClip(100, 50, 300, 200);
    clipped.Line(x1, y1, x2, y2, 15, style);
    // The reference: the same line stepped pixel by pixel, kept where it is inside.
    int dx = x2 - x1, dy = y2 - y1, steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i <= steps; ++i) {
      if (!(style & (0x8000u >> (i % 16)))) continue;
      auto along = [&](int d) {
        // Rounded i * d / steps with halves away from the start.
        long num = 2L * i * std::abs(d) + steps;
        long q = steps == 0 ? 0 : num / (2L * steps);
        return static_cast<int>(d < 0 ? -q : q);
      };
      int x = x1 + along(dx), y = y1 + along(dy);
      if (x >= 100 && x <= 300 && y >= 50 && y <= 200) whole.Pixel(x, y, 15);
    }
    ASSERT_EQ(clipped.page(0).pixels, whole.page(0).pixels)
        << "line " << x1 << "," << y1 << " to " << x2 << "," << y2 << " style " << style;
  }
}

TEST(Line, FarEndsDrawOnlyTheVisiblePart) {
  Screen s = Fresh();
  s.Line(-20000, 175, 20000, 175, 9);
  s.Line(320, -20000, 320, 20000, 10);
  for (int x = 0; x < 640; ++x) EXPECT_EQ(s.PixelAt(x, 175), x == 320 ? 10 : 9);
  for (int y = 0; y < 350; ++y) EXPECT_EQ(s.PixelAt(320, y), 10);
  EXPECT_EQ(s.pen.x, 320);
  EXPECT_EQ(s.pen.y, 20000);
}

TEST(Line, ExtremeEndsStayExact) {
  Screen s = Fresh();
  const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
  s.Line(small, 100, big, 100, 5);
  s.Line(small, small, big, big, 6);  // through the origin at 45 degrees
  for (int x = 0; x < 640; ++x) EXPECT_EQ(s.PixelAt(x, 100), x == 100 ? 6 : 5) << x;
  for (int i = 0; i < 350; ++i) EXPECT_EQ(s.PixelAt(i, i), 6) << i;
}

TEST(Box, OutlineAndFilledBoxAreClipped) {
  Screen s = Fresh();
  s.Box(2, 1, 9, 6, 12);
  s.FillBox(4, 3, 7, 4, 2);
  s.SetClip(12, 0, 15, 3);
  s.FillBox(10, 1, 20, 6, 5);
  s.ResetClip();
  EXPECT_TRUE(MatchesGolden(s, "boxes", 0, 0, 18, 8));
}

TEST(Circle, AspectScalesTheVerticalRadius) {
  Screen s = Fresh();
  s.Circle(6, 6, 5, 15, 0.75);  // the alternate circle symbol on the 350-line screen
  s.Circle(20, 6, 5, 14, 1.0);
  s.Circle(40, 9, 9, 11);       // round on the monitor: 9 x 0.729 rounds to 7
  s.Circle(56, 6, 3, 10, 2.0);  // taller than wide
  s.Circle(64, 6, 0, 12);       // a dot
  EXPECT_TRUE(MatchesGolden(s, "circles", 0, 0, 66, 19));
}

TEST(Circle, ExtentsFollowRadiusAndAspectForRangeRings) {
  Screen s = Fresh();
  const int cx = 320, cy = 175;
  for (int r : {49, 98, 147}) {
    s.Clear();
    s.Circle(cx, cy, r, 8);
    int ry = static_cast<int>(std::floor(r * 4.0 / 3.0 * 350 / 640 + 0.5));
    EXPECT_EQ(s.PixelAt(cx - r, cy), 8);
    EXPECT_EQ(s.PixelAt(cx + r, cy), 8);
    EXPECT_EQ(s.PixelAt(cx, cy - ry), 8);
    EXPECT_EQ(s.PixelAt(cx, cy + ry), 8);
    EXPECT_EQ(s.PixelAt(cx - r - 1, cy), 0);
    EXPECT_EQ(s.PixelAt(cx, cy - ry - 1), 0);
    // The outline is closed: a fill from the centre stays inside it.
    s.Paint(cx, cy, 8, 8);
    EXPECT_EQ(s.PixelAt(cx, cy), 8);
    EXPECT_EQ(s.PixelAt(0, 0), 0);
    EXPECT_EQ(s.PixelAt(cx + r + 1, cy), 0);
  }
}

// A huge circle centred far below the page crosses it as a gentle arc.
TEST(Circle, HugeRadiiDrawTheirVisibleArc) {
  for (int r : {30000, 50000}) {
    Screen s = Fresh();
    s.Circle(320, 175 + r, r, 13, 1.0);
    EXPECT_EQ(s.PixelAt(320, 175), 13) << r;
    EXPECT_EQ(s.PixelAt(320, 174), 0) << r;
    // At 300 pixels to the side the arc has dropped by r - sqrt(r^2 - 300^2).
    int drop = static_cast<int>(std::lround(r - std::sqrt(double(r) * r - 300.0 * 300.0)));
    EXPECT_EQ(s.PixelAt(620, 175 + drop), 13) << r;
  }
}

TEST(Paint, FillsUpToTheBorderColourThroughOtherColours) {
  Screen s = Fresh();
  s.Box(1, 1, 20, 10, 4);       // the border
  s.Line(5, 2, 5, 9, 2);        // a line of another colour across the inside
  s.Box(12, 3, 17, 8, 4);       // an island of the border colour
  s.Pixel(8, 5, 14);            // a pixel already of the fill colour
  s.FillBox(24, 1, 30, 10, 7);  // outside, untouched
  s.Paint(3, 5, 14, 4);
  EXPECT_TRUE(MatchesGolden(s, "paint_box", 0, 0, 32, 12));
}

TEST(Paint, DiagonalBordersHoldAndTheBorderStartDoesNothing) {
  Screen s = Fresh();
  // A diamond of diagonal steps only touches its neighbours at corners.
  s.Line(10, 0, 20, 10, 6);
  s.Line(20, 10, 10, 20, 6);
  s.Line(10, 20, 0, 10, 6);
  s.Line(0, 10, 10, 0, 6);
  s.Paint(10, 10, 3, 6);
  s.Paint(10, 0, 5, 6);  // on the border: nothing
  EXPECT_TRUE(MatchesGolden(s, "paint_diamond", 0, 0, 21, 21));
  EXPECT_EQ(s.PixelAt(10, 0), 6);
}

TEST(Paint, AWholePageFillsWithoutRecursionAndRespectsTheClip) {
  Screen s = Fresh();
  // A comb of border teeth makes a long winding region.
  for (int x = 4; x < 640; x += 8) s.Line(x, x % 16 == 4 ? 0 : 2, x, x % 16 == 4 ? 347 : 349, 1);
  s.Paint(0, 0, 11, 1);
  int filled = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      int c = s.PixelAt(x, y);
      ASSERT_TRUE(c == 11 || c == 1) << x << "," << y;
      filled += c == 11;
    }
  EXPECT_GT(filled, 640 * 350 * 3 / 4);

  Screen t = Fresh();
  t.SetClip(100, 100, 199, 149);
  t.Paint(150, 120, 9, 1);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      bool inside = x >= 100 && x <= 199 && y >= 100 && y <= 149;
      ASSERT_EQ(t.PixelAt(x, y), inside ? 9 : 0) << x << "," << y;
    }
}

TEST(PutImage, ExclusiveOrTwiceRestoresThePicture) {
  Screen s = Fresh();
  // The map cursor: a circle of radius 4 in colour 14 captured as 9x7 pixels.
  s.Circle(4, 3, 4, 14);
  Image cursor = s.Capture(0, 0, 8, 6);
  ASSERT_EQ(cursor.width, 9);
  ASSERT_EQ(cursor.height, 7);
  EXPECT_TRUE(MatchesGolden(s, "cursor_image", 0, 0, 9, 7));
  s.Clear();
  for (int x = 90; x < 120; ++x) s.Line(x, 90, x, 120, x % 16);  // some map under it
  auto before = s.page(0).pixels;
  s.PutImage(100, 100, cursor, DrawOp::kXor);
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(s.PixelAt(100 + i, 100 + j),
                ((100 + i) % 16) ^ cursor.pixels[static_cast<std::size_t>(j) * 9 + i]);
  s.PutImage(100, 100, cursor, DrawOp::kXor);
  EXPECT_EQ(s.page(0).pixels, before);
  // Partly off the page: the visible part toggles, nothing outside is touched.
  s.PutImage(636, 346, cursor, DrawOp::kXor);
  s.PutImage(636, 346, cursor, DrawOp::kXor);
  EXPECT_EQ(s.page(0).pixels, before);
}

TEST(Pages, DrawingGoesToTheActivePage) {
  Screen s = Fresh();
  s.EnableSecondPage();
  s.SetActivePage(1);
  s.FillBox(0, 0, 9, 9, 3);
  EXPECT_EQ(s.page(1).at(5, 5), 3);
  EXPECT_EQ(s.page(0).at(5, 5), 0);
  s.CopyPage(1, 0);
  EXPECT_EQ(s.page(0).at(5, 5), 3);
}

TEST(Pen, PrimitivesLeaveTheLastPointReferenced) {
  Screen s = Fresh();
  s.Line(1, 2, 30, 40, 15);
  EXPECT_EQ(s.pen.x, 30);
  EXPECT_EQ(s.pen.y, 40);
  s.Circle(100, 90, 5, 15);
  EXPECT_EQ(s.pen.x, 100);
  EXPECT_EQ(s.pen.y, 90);
  s.Paint(200, 10, 3, 3);
  EXPECT_EQ(s.pen.x, 200);
  s.Clear();
  EXPECT_EQ(s.pen.x, 320);
  EXPECT_EQ(s.pen.y, 175);
}

}  // namespace
}  // namespace kite::platform
