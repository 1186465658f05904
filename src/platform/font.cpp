// Glyphs of the PC character set on the text layer.
#include "platform/screen.h"

namespace kite::platform {

std::string Cp437ToUtf8(unsigned char code) {
  if (code >= 32 && code < 127) return std::string(1, static_cast<char>(code));
  return "?";
}

void Screen::DrawGlyph(int row, int col, unsigned char code, int colour) {
  // Clears the cell to the background; the glyph pixels come with the font.
  int x0 = (col - 1) * 8, y0 = (row - 1) * cell_height_;
  FillBox(x0, y0, x0 + 7, y0 + cell_height_ - 1, 0);
  (void)code, (void)colour;
}

}  // namespace kite::platform
