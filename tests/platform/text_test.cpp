// The text layer: glyphs of the PC character set in 8x8 and 8x14 cells.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/golden.h"
#include "platform/screen.h"

namespace kite::platform {
namespace {

using testing::MatchesGolden;

// The codes the station prints: degree, identical-to, right guillemet, left-right arrow, the
// black rectangle, and double and single line drawing.
const std::string kSample =
    "\xF8\xF0\xAF\x1D\x16"
    "\xC9\xCD\xBB\xDA\xC4\xBF\xB3\xBA\xC8\xBC\xC0\xD9\xC5\xCE";

TEST(Text, GlyphsInBothCellSizesMatchTheirGoldenImages) {
  struct Case {
    int rows, colour, second_colour;
    const char* golden;
  } cases[] = {{43, 15, 10, "glyphs_8x8"}, {25, 14, 11, "glyphs_8x14"}};
  for (const auto& c : cases) {
    Screen s;
    s.SetMode(9);
    s.SetTextRows(c.rows);
    s.PrintAt(1, 1, kSample, c.colour);
    s.PrintAt(2, 1, "Az09", c.second_colour);
    EXPECT_TRUE(MatchesGolden(s, c.golden, 0, 0, 8 * static_cast<int>(kSample.size()),
                              2 * s.cell_height()));
  }
}

TEST(Text, ACellIsItsGlyphInTheColourOverBackgroundZero) {
  for (int rows : {43, 25}) {
    Screen s;
    s.SetMode(9);
    s.SetTextRows(rows);
    int h = s.cell_height();
    s.FillBox(0, 0, 639, 349, 9);  // a map under the text
    s.PrintAt(3, 5, "\xF8", 12);
    const std::uint8_t* g = GlyphRows(0xF8, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(s.PixelAt(32 + x, 2 * h + y), (g[y] & (0x80 >> x)) ? 12 : 0);
    EXPECT_EQ(s.PixelAt(31, 2 * h), 9);
    EXPECT_EQ(s.PixelAt(40, 2 * h), 9);
    EXPECT_EQ(s.CharAt(3, 5), 0xF8);
    EXPECT_EQ(s.ColourAt(3, 5), 12);
  }
}

// Every code has its own picture: a glyph table filled from a wrong or partial mapping shows
// as blank or repeated glyphs.
TEST(Text, EveryCodeHasADistinctGlyphInBothSizes) {
  for (int h : {8, 14}) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int code = 0; code < 256; ++code) {
      const std::uint8_t* g = GlyphRows(static_cast<unsigned char>(code), h);
      std::vector<std::uint8_t> rows(g, g + h);
      bool blank = std::all_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r == 0; });
      if (code == 0 || code == 32 || code == 255) {
        EXPECT_TRUE(blank) << "code " << code << " height " << h;
        continue;
      }
      EXPECT_FALSE(blank) << "code " << code << " height " << h;
      EXPECT_TRUE(seen.insert(rows).second) << "code " << code << " repeats, height " << h;
    }
  }
}

// Line-drawing characters reach the cell edges so that frames join up.
TEST(Text, LineDrawingReachesTheCellEdges) {
  for (int h : {8, 14}) {
    const std::uint8_t* horizontal = GlyphRows(0xCD, h);  // double horizontal
    const std::uint8_t* vertical = GlyphRows(0xB3, h);    // single vertical
    const std::uint8_t* cross = GlyphRows(0xC5, h);
    bool left_and_right = false;
    for (int y = 0; y < h; ++y) left_and_right |= (horizontal[y] & 0x81) == 0x81;
    EXPECT_TRUE(left_and_right) << h;
    EXPECT_NE(vertical[0], 0) << h;
    EXPECT_NE(vertical[h - 1], 0) << h;
    EXPECT_EQ(vertical[0], vertical[h - 1]) << h;
    EXPECT_NE(cross[0] & cross[h - 1], 0) << h;
  }
}

TEST(Text, PcCodesBecomeUtf8InTheTextDump) {
  struct Case {
    unsigned char code;
    const char* utf8;
  } cases[] = {{'A', "A"},      {' ', " "},      {0, " "},        {248, "\u00B0"}, {240, "\u2261"},
               {175, "\u00BB"}, {29, "\u2194"},  {22, "\u25AC"},  {201, "\u2554"}, {205, "\u2550"},
               {179, "\u2502"}, {196, "\u2500"}, {227, "\u03C0"}, {127, "\u2302"}, {1, "\u263A"}};
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUtf8(c.code), c.utf8) << int(c.code);

  Screen s;
  s.SetMode(9);
  s.PrintAt(1, 1, "45\xF8 \xC9\xCD\xBB", 15);
  std::string dump = s.TextDump();
  std::string first = dump.substr(0, dump.find('\n'));
  EXPECT_EQ(first, "45\u00B0 \u2554\u2550\u2557" + std::string(73, ' '));
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 43);
}

}  // namespace
}  // namespace kite::platform
