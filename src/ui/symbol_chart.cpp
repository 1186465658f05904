// The symbol chart: for each code the primary figure, the alternate figure 20 pixels to its
// right (with the overlay "3" where the figure takes one) and the code character under them.
#include "ui/symbol_chart.h"

#include <cmath>
#include <cstring>
#include <string>

#include "map/symbols.h"

namespace kite::ui {

namespace {
// The codes whose alternate figure is shown with an overlay.
constexpr const char* kChartOverlayCodes = "/#&>0Aacnsuv^_W)";
}  // namespace

void ShowSymbolChart(station::World& w) {
  auto& scr = w.screen();
  scr.Clear();
  float aspect = w.display.AspectY;
  int cell = w.display.CellHeight > 0 ? w.display.CellHeight : 8;
  // The figures move by one pixel on each showing.
  int o = w.symbols.ChartOffset;
  w.symbols.ChartOffset = 1 - o;
  float c = 0, r = 0;
  int col = 3;
  for (int code = 32; code <= 125; ++code) {
    char ch = static_cast<char>(code);
    float x = 21 + o + c, y = 14 * aspect + 8 + o + r;
    int colour = 15;
    if (ch == '_' || ch == 'W') colour = 9;
    std::string primary = std::string("/") + ch;
    std::string alternate = std::string(1, std::strchr(kChartOverlayCodes, ch) ? '3' : '\\') + ch;
    if (ch == 'l') {
      // The area figure is a box from its point to one 8 pixels lower and to the right.
      map::DrawSymbol(w, primary, 0, 0, x, y, 14, 0, "obj");
      map::DrawSymbol(w, alternate, y + 8, x + 28, x + 20, y, 14, 0, "obj");
    } else {
      map::DrawSymbol(w, primary, 0, 0, x, y, colour, 0, "obj");
      map::DrawSymbol(w, alternate, 0, 0, x + 20, y, ch == '_' ? 10 : colour, 0, "obj");
    }
    // The character stands on the first text row wholly below the figures.
    int row = static_cast<int>(std::ceil((y + 8 * aspect) / cell)) + 1;
    if (row >= 1 && row <= w.display.TextRows) scr.PrintAt(row, col + 1, std::string(1, ch), 15);
    c += 72;
    col += 9;
    if (c > 590) {
      c = 0;
      col = 3;
      r += 28 * aspect;
    }
  }
  scr.PrintAt(w.display.TextRows, 1, "Table [/] for left one, Table [\\] for right", 15);
}

}  // namespace kite::ui
