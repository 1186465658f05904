// The symbol set: identifiers, overlays, remaps, accent pens, rotation by course, the area
// figures and the figures of both tables as drawn on the screen.
#include "map/symbols.h"

#include <gtest/gtest.h>

#include <string>

#include "map/symbol_figures.h"
#include "platform/figure.h"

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

}  // namespace
}  // namespace kite::map
