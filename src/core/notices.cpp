/*
 * Draws a box around text cells by converting their 1-based positions to pixels.
 */
#include "core/notices.h"

namespace kite::core {

void FrameArea(World& w, int row, int col, int width, int colour) {
  auto& scr = w.screen();
  int ch = scr.cell_height();
  // Column 1 with width 80 gives x from 0 to 639, inside the last cell.
  int x1 = (col - 1) * 8, x2 = (col - 1 + width) * 8 - 1;
  int y1 = (row - 1) * ch, y2 = row * ch - 1;
  scr.Box(x1, y1, x2, y2, colour);
}

}  // namespace kite::core
