// The symbol set: identifiers, overlays, remaps, accent pens, rotation by course, the area
// figures and the figures of both tables as drawn on the screen.
#include "map/symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "map/symbol_figures.h"
#include "platform/figure.h"
#include "platform/kite_error.h"
#include "support/process.h"

namespace kite::map {
namespace {

struct SymbolsTest : ::testing::Test {
  station::World w{platform::HeadlessDevices({2024, 3, 5, 12, 0, 0})};
  SymbolsTest() {
    w.screen().SetMode(9);
    w.DataDir = std::string(KITE_SOURCE_DIR) + "/data";
    LoadOverlayGlyphs(w);
  }
  platform::Screen& scr() { return w.screen(); }
  // The page after drawing one symbol at (320, 175) on a cleared screen.
  std::vector<std::uint8_t> Picture(const std::string& sym, int colour = 15, float course = 0) {
    scr().Clear();
    DrawSymbol(w, sym, course, 0, 320, 175, colour, 0, "obj");
    return scr().page(0).pixels;
  }
  // An overlay glyph drawn as the symbol drawing draws it: black, one pixel right of centre.
  void Glyph(int index, const char* pen = "c0b") {
    platform::FigurePen p;
    p.x = 321;
    p.y = 175;
    platform::Draw(scr(), p, std::string(pen) + w.symbols.OverlayGlyphs.at(index));
  }
  // Pixels of a colour (any colour but 0 when negative) in a rectangle.
  int Count(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 349) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        int c = scr().PixelAt(x, y);
        n += colour < 0 ? c != 0 : c == colour;
      }
    return n;
  }
};

// Every figure of both tables stays within its place: no fill runs out of its outline and no
// stroke reaches further than a figure is wide.
TEST_F(SymbolsTest, EveryFigureStaysInItsPlace) {
  for (char table : {'/', '\\', '3'})
    for (int code = '!'; code <= '~'; ++code) {
      std::string sym = {table, static_cast<char>(code)};
      // The area figure has no place of its own; the train is drawn left of its point.
      if (sym == "\\l" || sym == "3l" || sym == "/=") continue;
      scr().Clear();
      DrawSymbol(w, sym, 0, 0, 320, 175, 15, 0, "obj");
      int inside = Count(-1, 320 - 13, 175 - 10, 320 + 13, 175 + 10);
      int all = Count(-1);
      EXPECT_EQ(all, inside) << sym << " reaches out of its place";
      EXPECT_GT(inside, 3) << sym << " draws almost nothing";
      EXPECT_LT(inside, 27 * 21 * 3 / 4) << sym << " fills its whole place";
    }
}

TEST(SymbolIdentifier, OverlayValues) {
  struct Case {
    char table;
    int value;
  } cases[] = {{'A', 11}, {'G', 17}, {'Z', 36}, {'1', 1},  {'9', 9}, {'0', 10},
               {'\\', 0}, {'/', -1}, {'a', -1}, {' ', -1}, {'#', -1}};
  for (const auto& c : cases) EXPECT_EQ(OverlayValue(c.table), c.value) << c.table;
}

TEST(SymbolIdentifier, Remaps) {
  struct Case {
    const char* symbol;
    char table, code;
    bool shelter_box;
  } cases[] = {
      {"/T", '/', 'V', false},   {"/0", '0', '0', false},   {"/5", '5', '0', false},
      {"/9", '9', '0', false},   {"/B", 'B', 'A', false},   {"/D", 'D', 'A', false},
      {"/F", 'F', 'A', false},   {"/I", 'I', 'A', false},   {"/J", 'J', 'A', false},
      {"/&", 'G', '&', false},   {"/z", '/', '+', true},    {"/C", '/', 'C', false},
      {"\\T", '\\', 'T', false}, {"\\5", '\\', '5', false}, {"G>", 'G', '>', false},
      {"/", '/', ' ', false},    {"", ' ', ' ', false},
  };
  for (const auto& c : cases) {
    Remapped r = RemapSymbol(c.symbol);
    EXPECT_EQ(r.table, c.table) << c.symbol;
    EXPECT_EQ(r.code, c.code) << c.symbol;
    EXPECT_EQ(r.shelter_box, c.shelter_box) << c.symbol;
  }
}

TEST(SymbolIdentifier, AccentPens) {
  struct Case {
    int colour, outline, red, white, yellow;
  } cases[] = {
      {15, 15, 12, 15, 14}, {12, 12, 12, 15, 14}, {9, 9, 12, 15, 14},
      {14, 14, 12, 14, 14},  // the white accent turns yellow on a yellow symbol
      {8, 8, 8, 8, 8},       // a faded station: every accent in the fade colour
  };
  for (const auto& c : cases) {
    Accents a = AccentsOf(c.colour);
    EXPECT_EQ(a.outline, c.outline) << c.colour;
    EXPECT_EQ(a.red, c.red) << c.colour;
    EXPECT_EQ(a.white, c.white) << c.colour;
    EXPECT_EQ(a.yellow, c.yellow) << c.colour;
  }
}

TEST(SymbolIdentifier, RotationByCourse) {
  struct Case {
    float course;
    int turn;
  } cases[] = {
      {0, 0},        {90, -90},
      {180, -180},   {359.5f, -360},
      {360, -360},   {360.5f, 0},  // INT(-360.5) is -361, outside the range
      {450, 0},                    // -450 is outside -360..0
      {-10, 0},                    // a positive turn is none
      {12.25f, -13}, {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RotationOf(c.course), c.turn) << c.course;
  for (const char* sym : {"/>", "/s", "/^", "/n", "\\>", "5s", "\\^", "\\n", "/\\"})
    EXPECT_TRUE(TurnsWithCourse(sym[0], sym[1])) << sym;
  for (const char* sym : {"/'", "/-", "\\\\", "/k", "\\u"})
    EXPECT_FALSE(TurnsWithCourse(sym[0], sym[1])) << sym;
}

// Symbols the remaps make into others draw exactly the same picture.
TEST_F(SymbolsTest, RemappedSymbolsDrawWhatTheyStandFor) {
  struct Case {
    const char* symbol;
    const char* same_as;
  } cases[] = {{"/T", "/V"}, {"/5", "50"}, {"/0", "00"}, {"/B", "BA"}, {"/J", "JA"}, {"/&", "G&"}};
  for (const auto& c : cases) EXPECT_EQ(Picture(c.symbol), Picture(c.same_as)) << c.symbol;
  // The shelter is a 10x10 box under the red cross.
  auto shelter = Picture("/z");
  scr().Clear();
  platform::FigurePen p;
  p.x = 320;
  p.y = 175;
  platform::Draw(scr(), p, "c15bl5u5r10d10l10u5br5");
  DrawSymbol(w, "/+", 0, 0, 320, 175, 15, 0, "obj");
  EXPECT_EQ(shelter, scr().page(0).pixels);
}

// An overlay figure is filled in the symbol colour and carries the glyph of its overlay in
// black: the circle "/5" shows a 5, the box "/B" a B, the car "G>" a G.
TEST_F(SymbolsTest, OverlayGlyphsStandInsideFilledFigures) {
  struct Case {
    const char* symbol;
    const char* plain;  // the same figure with the empty glyph of "\"
    int glyph;
  } cases[] = {{"/5", "\\0", 5}, {"/B", "\\A", 12}, {"G>", "\\>", 17},
               {"3#", "\\#", 3}, {"Z^", "\\^", 36}, {"0v", "\\v", 10}};
  for (const auto& c : cases) {
    ASSERT_FALSE(w.symbols.OverlayGlyphs.at(c.glyph).empty());
    auto drawn = Picture(c.symbol);
    Picture(c.plain);
    EXPECT_EQ(scr().PixelAt(320, 174), 15) << c.plain << " is filled";
    Glyph(c.glyph);
    EXPECT_EQ(drawn, scr().page(0).pixels) << c.symbol;
  }
  EXPECT_NE(Picture("/5"), Picture("/6"));
}

TEST_F(SymbolsTest, OverlayPens) {
  // Weather figures in weather blue take a white glyph; otherwise black.
  Picture("5_", 9);
  EXPECT_GT(Count(15), 0);
  Picture("5_", 10);
  EXPECT_EQ(Count(15), 0);
  EXPECT_GT(Count(0, 314, 170, 326, 180), 0);
  // The civil-defence disc is blue with its triangle and glyph in colour 4, never filled over.
  Picture("5c", 15);
  EXPECT_EQ(Count(15), 0);
  EXPECT_GT(Count(1), 200);
  EXPECT_GT(Count(4), 20);
  // The small disc: colour 4 with a white glyph, whatever the symbol colour.
  Picture("5/", 12);
  EXPECT_EQ(Count(12), 0);
  EXPECT_GT(Count(4), 10);
  EXPECT_GT(Count(15), 3);
  // The two-colour screen has only black glyphs.
  w.display.DisplayModeNumber = 2;
  Picture("5_", 9);
  EXPECT_EQ(Count(15), 0);
}

TEST_F(SymbolsTest, FadedSymbolsDrawEveryAccentInTheFadeColour) {
  for (char table : {'/', '\\'})
    for (int code = '!'; code <= '~'; ++code) {
      std::string sym = {table, static_cast<char>(code)};
      if (sym == "\\l") continue;
      Picture(sym, 8);
      EXPECT_EQ(Count(12), 0) << sym;
      EXPECT_EQ(Count(14), 0) << sym;
      // White stays only on the small disc's glyph, which is white by design.
      if (sym != "\\/") {
        EXPECT_EQ(Count(15), 0) << sym;
      }
    }
  // A service sign keeps its blue; the figure over it fades.
  Picture("/h", 8);
  EXPECT_GT(Count(1), 50);
  EXPECT_GT(Count(8), 5);
}

TEST_F(SymbolsTest, HeadingFiguresTurnWithTheCourse) {
  EXPECT_EQ(Picture("/>", 15, 450), Picture("/>", 15, 0)) << "course 450 gives no turn";
  EXPECT_EQ(Picture("/>", 15, -20), Picture("/>", 15, 0)) << "a negative course gives no turn";
  EXPECT_NE(Picture("/>", 15, 90), Picture("/>", 15, 0));
  // Course 180 points the car south: the picture upside down (the car is symmetric left to
  // right about its centre column).
  auto south = Picture("/s", 15, 180);
  auto north = Picture("/s", 15, 0);
  int differ = 0;
  for (int y = -9; y <= 9; ++y)
    for (int x = -6; x <= 6; ++x)
      differ += north[(175 + y) * 640 + 320 + x] != south[(175 - y) * 640 + 320 + x];
  EXPECT_LE(differ, 4) << "the ship turned about";
  EXPECT_EQ(Picture("/-", 15, 90), Picture("/-", 15, 0)) << "a house does not turn";
  // The glyph of an overlay figure stays upright when the figure turns.
  auto turned = Picture("G>", 15, 90);
  Picture("\\>", 15, 90);
  Glyph(17);
  EXPECT_EQ(turned, scr().page(0).pixels);
}

TEST_F(SymbolsTest, AreaFigures) {
  // Second corner (330, 185) for the point (320, 175); colour 10 x drawing colour + shape.
  struct Case {
    int shape;
    std::vector<std::pair<int, int>> lit, dark;
  } cases[] = {
      {0, {{330, 175}, {310, 175}}, {{320, 175}}},  // circle of radius |x1 - x|
      {5, {{330, 175}, {310, 175}}, {{320, 175}}},
      {1, {{320, 175}, {325, 180}, {330, 185}}, {{330, 175}}},  // line between the corners
      {3, {{320, 175}, {330, 185}}, {}},
      {6, {{320, 175}, {330, 185}}, {}},
      {8, {{320, 175}, {330, 185}}, {}},
      {4, {{320, 175}, {330, 175}, {320, 185}, {330, 185}, {325, 175}}, {{325, 180}}},  // box
      {2, {}, {{320, 175}, {330, 185}}},  // shapes without a figure draw nothing
      {7, {}, {{320, 175}, {330, 185}}},
      {9, {}, {{320, 175}, {330, 185}}},
  };
  for (const auto& c : cases) {
    scr().Clear();
    DrawSymbol(w, "\\l", 185, 330, 320, 175, 30 + c.shape, 0, "obj");
    for (auto [x, y] : c.lit)
      EXPECT_EQ(scr().PixelAt(x, y), 3) << c.shape << " at " << x << "," << y;
    for (auto [x, y] : c.dark)
      EXPECT_EQ(scr().PixelAt(x, y), 0) << c.shape << " at " << x << "," << y;
    if (c.lit.empty()) {
      EXPECT_EQ(Count(-1), 0) << c.shape;
    }
  }
  // Any table but the primary one carries the area figure.
  scr().Clear();
  DrawSymbol(w, "Al", 185, 330, 320, 175, 34, 0, "obj");
  EXPECT_EQ(scr().PixelAt(330, 185), 3);
}

TEST_F(SymbolsTest, AreaCorridors) {
  // A level line becomes two lines above and below it; an upright one two lines beside it.
  scr().Clear();
  DrawSymbol(w, "\\l", 175, 300, 340, 175, 11, 5, "obj");
  EXPECT_EQ(scr().PixelAt(320, 175), 0);
  EXPECT_EQ(scr().PixelAt(320, 171), 1);  // 5 / 1.21905 = 4.1 pixels up and down
  EXPECT_EQ(scr().PixelAt(320, 179), 1);
  scr().Clear();
  DrawSymbol(w, "\\l", 155, 320, 320, 195, 11, 5, "obj");
  EXPECT_EQ(scr().PixelAt(320, 175), 0);
  EXPECT_EQ(scr().PixelAt(314, 175), 1);  // 5 x 1.21905 = 6.1 pixels either side
  EXPECT_EQ(scr().PixelAt(326, 175), 1);
  // Both corners on one point: no direction, still two short marks and no failure.
  scr().Clear();
  DrawSymbol(w, "\\l", 175, 320, 320, 175, 11, 5, "obj");
  EXPECT_LE(Count(-1), 2);
  // Corners far off the screen (parked points) are drawn clipped.
  scr().Clear();
  DrawSymbol(w, "\\l", 20000, -20000, 320, 175, 11, 0, "obj");
  EXPECT_EQ(scr().PixelAt(320, 175), 1);
}

TEST_F(SymbolsTest, ThePointerIsCapturedAndTheCornerKept) {
  scr().Pixel(2, 2, 5);
  CapturePointer(w);
  const auto& img = w.map.CursorImage;
  ASSERT_EQ(img.width, 9);
  ASSERT_EQ(img.height, 7);
  EXPECT_EQ(img.pixels[3 * 9 + 0], 14);
  EXPECT_EQ(img.pixels[3 * 9 + 8], 14);
  EXPECT_EQ(img.pixels[0 * 9 + 4], 14);
  EXPECT_EQ(img.pixels[6 * 9 + 4], 14);
  EXPECT_EQ(img.pixels[3 * 9 + 4], 0) << "a ring, not a disc";
  EXPECT_EQ(scr().PixelAt(2, 2), 5);
  EXPECT_EQ(scr().PixelAt(0, 3), 0);
  EXPECT_EQ(w.symbols.OverlayGlyphs.size(), 37u);
}

// A figure is the same wherever and whenever it is drawn; what lies under it does not change
// its fill, and the screen edge cuts it.
TEST_F(SymbolsTest, FiguresAreTheSameOverAMapAndAtTheEdges) {
  auto alone = Picture("5#", 12);
  scr().Clear();
  scr().Line(320, 150, 320, 200, 12);  // a map line of the symbol's colour through it
  DrawSymbol(w, "5#", 0, 0, 320, 175, 12, 0, "obj");
  for (int y = 169; y <= 181; ++y)
    for (int x = 312; x <= 328; ++x)
      if (alone[y * 640 + x] != 0) {
        EXPECT_EQ(scr().PixelAt(x, y), alone[y * 640 + x]) << x << "," << y;
      }
  EXPECT_EQ(Picture("/>", 12), Picture("/>", 12)) << "drawn again from what was kept";
  EXPECT_NE(Picture("/>", 12), Picture("/>", 15));
  // At the edges and beyond them: only what lies on the screen is drawn.
  for (auto [x, y] : {std::pair{2.0f, 2.0f},
                      {638.0f, 348.0f},
                      {-5.0f, 175.0f},
                      {320.0f, 400.0f},
                      {1e9f, -1e9f}}) {
    scr().Clear();
    EXPECT_NO_THROW(DrawSymbol(w, "\\a", 90, 0, x, y, 12, 0, "obj"));
  }
  scr().Clear();
  DrawSymbol(w, "/-", 0, 0, 2, 175, 15, 0, "obj");
  EXPECT_GT(Count(15), 5);
  EXPECT_EQ(Count(15, 10, 0, 639, 349), 0);
}

struct GlyphFileTest : SymbolsTest {
  // A folder of each test's own: the tests run side by side.
  std::filesystem::path tree = testing::FreshTestDir("glyphs");
  GlyphFileTest() {
    std::filesystem::create_directories(tree / "SYSTEM");
    w.DataDir = tree.string();
  }
  ~GlyphFileTest() override { std::filesystem::remove_all(tree); }
};

TEST_F(GlyphFileTest, AMissingFileIsAFileNotFoundAfterThePointerIsTaken) {
  w.symbols.OverlayGlyphs.clear();
  try {
    CapturePointer(w);
    FAIL() << "no error";
  } catch (const KiteError& e) {
    EXPECT_EQ(e.number(), errclass::kFileNotFound);
  }
  EXPECT_EQ(w.error.CurrentFileName, "SYSTEM\\CHARS.SYS");
  EXPECT_EQ(w.map.CursorImage.width, 9);
  // Without glyphs the figures are drawn bare.
  Picture("G>");
  EXPECT_EQ(Count(0, 316, 171, 324, 177), 0);
}

TEST_F(GlyphFileTest, LinesAreGlyphsInIndexOrderAndBadOnesAreLeftOut) {
  std::ofstream(tree / "SYSTEM" / "CHARS.SYS", std::ios::binary)
      << "\r\nr2\r\nq9\r\nm+0,-1d2\n";  // "\", "1", a damaged "2", "3" with a bare LF
  LoadOverlayGlyphs(w);
  const auto& g = w.symbols.OverlayGlyphs;
  ASSERT_EQ(g.size(), 37u);
  EXPECT_EQ(g[0], "");
  EXPECT_EQ(g[1], "r2");
  EXPECT_EQ(g[2], "") << "a glyph the figure language cannot draw";
  EXPECT_EQ(g[3], "m+0,-1d2");
  EXPECT_EQ(g[36], "");
  EXPECT_NO_THROW(Picture("2#"));
}

TEST_F(SymbolsTest, ShippedGlyphsAreDistinctAndFitTheFigures) {
  const auto& g = w.symbols.OverlayGlyphs;
  ASSERT_EQ(g.size(), 37u);
  std::set<std::vector<std::uint8_t>> pictures;
  for (int i = 1; i <= 36; ++i) {
    scr().Clear();
    Glyph(i, "c15b");
    // Inside the smallest overlay figure, the box: x - 3 .. x + 4, y - 3 .. y + 2.
    EXPECT_EQ(Count(-1), Count(-1, 318, 172, 323, 176)) << "glyph " << i;
    EXPECT_GE(Count(-1), 4) << "glyph " << i;
    EXPECT_TRUE(pictures.insert(scr().page(0).pixels).second) << "glyph " << i << " repeats";
  }
}
}  // namespace
}  // namespace kite::map
