// Glyphs of the PC character set on the text layer.
#include "platform/font.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/screen.h"

namespace kite::platform {

namespace {

// Code page 437: control-code pictures, ASCII, accented letters, line drawing, Greek and
// mathematical signs.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  //
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  //
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  //
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  //
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  //
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  //
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

// Handles code points below 0x10000, which covers the table. For 0x263A the three bytes are E2, 98
// and BA.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char code) { return kCp437[code]; }

std::string Cp437ToUtf8(unsigned char code) {
  // A NUL cell shows as blank in the text dump.
  if (code == 0) return " ";
  std::string s;
  AppendUtf8(s, kCp437[code]);
  return s;
}

// Any height other than 14 selects the 8-row font, so a caller that reads more than 8 rows from it
// would run past the glyph.
const std::uint8_t* GlyphRows(unsigned char code, int height) {
  return height == 14 ? kFont8x14[code] : kFont8x8[code];
}

namespace {

// For each glyph row byte, the eight pixels it sets as a mask of 0xFF bytes (leftmost pixel
// from the high bit): a row of a cell is then written as one 8-byte store.
struct RowMasks {
  std::array<std::uint64_t, 256> mask{};
  RowMasks() {
    for (unsigned bits = 0; bits < 256; ++bits) {
      std::uint8_t px[8];
      // px[0] is the leftmost pixel and memcpy keeps the bytes in memory order, so the mask is
      // right on either byte order. Row byte 0xC0 sets px[0] and px[1].
      for (int b = 0; b < 8; ++b) px[b] = (bits & (0x80u >> b)) ? 0xFF : 0;
      std::memcpy(&mask[bits], px, sizeof px);
    }
  }
};
// Filled during static initialisation; a glyph drawn earlier than that could find zero masks and
// come out as background only.
const RowMasks kRowMasks;

}  // namespace

// Row and column count from 1. It is const because drawing only brings the page's pixels up to
// date with text already stored; a cell that does not fit the page wholly is skipped.
void Screen::DrawGlyph(int page, int row, int col, unsigned char code, int colour) const {
  static_assert(kGlyphWidth == 8, "a glyph row is one byte of pixels");
  // The whole cell is written: glyph pixels in the colour, the rest in background 0.
  auto& fb = pages_[page];
  int x0 = (col - 1) * kGlyphWidth, y0 = (row - 1) * cell_height_;
  if (x0 + kGlyphWidth > fb.width || y0 + cell_height_ > fb.height) return;
  const int height = cell_height_;
  const std::uint8_t* rows = GlyphRows(code, height);
  // The multiplication copies the colour into all eight bytes, so 7 becomes 0x0707070707070707,
  // and the mask then keeps it only where the glyph has pixels.
  std::uint64_t fg = 0x0101010101010101ull * static_cast<std::uint8_t>(colour & 15);
  std::uint8_t* out = &fb.at(x0, y0);
  const std::size_t stride = static_cast<std::size_t>(fb.width);
  for (int r = 0; r < height; ++r, out += stride) {
    std::uint64_t v = kRowMasks.mask[rows[r]] & fg;
    std::memcpy(out, &v, sizeof v);
  }
}

// Draws the waiting text and lines of page `p` that the pixel rectangle touches, corners included.
// The rectangle is clipped first, and one wholly outside the screen does nothing.
void Screen::Settle(int p, int x1, int y1, int x2, int y2) const {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenMaxHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  // Row 42 is the last of the 43 rows of 8-pixel cells; a rectangle lying below it leaves r1 above
  // r2.
  int r1 = RowOfPixel(y1), r2 = std::min(RowOfPixel(y2), 42);
  if (r1 > r2) return;
  // Bits r1 to r2 inclusive: for 2 and 4, 31 & ~3 gives 28, which is bits 2, 3 and 4. The test for
  // 63 avoids a shift by 64, which is undefined.
  std::uint64_t span = (r2 >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (r2 + 1)) - 1) &
                       ~((std::uint64_t{1} << r1) - 1);
  // A copy, because SettleCells clears bits of waiting_rows_ while this loop runs.
  std::uint64_t rows = waiting_rows_[p] & span;
  const Columns cols = Span(x1 / kGlyphWidth, x2 / kGlyphWidth);
  while (rows != 0) {
    int r = __builtin_ctzll(rows);
    rows &= rows - 1;
    SettleCells(p, r, cols);
  }
}

namespace {

// The columns of a set, lowest first.
template <typename Set, typename Visit>
void ForEachColumn(Set cols, Visit visit) {
  // The set is taken as two 64-bit halves since the bit scan works on 64 bits: column 70 is bit 6
  // of the second half. The loop condition keeps zero away from __builtin_ctzll, whose result is
  // then undefined.
  for (int half = 0; half < 2; ++half) {
    auto bits = static_cast<std::uint64_t>(cols >> (64 * half));
    while (bits != 0) {
      visit(__builtin_ctzll(bits) + 64 * half);
      bits &= bits - 1;
    }
  }
}

}  // namespace

// Row `r` and the columns count from 0 here, hence the + 1 in the calls to DrawGlyph. Slot
// cells[k] holds the cells to draw before line k, and cells[w.lines] those after the last line.
void Screen::SettleCells(int p, int r, Columns cols) const {
  auto& w = waiting_[p][static_cast<std::size_t>(r)];
  for (int k = 0; k < w.lines; ++k)
    if (Span(w.line[k].x1 / kGlyphWidth, w.line[k].x2 / kGlyphWidth) & cols) {
      // A line over these columns has to be drawn in its turn among the cells, so the whole row is
      // drawn in order.
      SettleRow(p, r);
      return;
    }
  // No waiting line meets these columns: their cells are drawn alone, the rest waits on.
  Columns left = 0;
  for (int s = 0; s <= w.lines; ++s) {
    ForEachColumn(w.cells[s] & cols, [&](int c) {
      std::size_t i = static_cast<std::size_t>(r) * kTextColumns + static_cast<std::size_t>(c);
      DrawGlyph(p, r + 1, c + 1, cells_[i], cell_colours_[i]);
    });
    w.cells[s] &= ~cols;
    left |= w.cells[s];
  }
  // The row's bit may go only when neither cells nor lines wait, or Settle would pass over what is
  // left.
  if (left == 0 && w.lines == 0) waiting_rows_[p] &= ~(std::uint64_t{1} << r);
}

// Replays the row in order: the cells of slot k, then line k, and at the end the cells of the last
// slot. Another order would let a glyph's background wipe out a line drawn over it. Characters and
// colours are read from the cell arrays now, not as they were when the cells were put in the slot.
void Screen::SettleRow(int p, int r) const {
  auto& w = waiting_[p][static_cast<std::size_t>(r)];
  auto& fb = pages_[p];
  auto draw_cells = [&](Columns cols) {
    ForEachColumn(cols, [&](int c) {
      std::size_t i = static_cast<std::size_t>(r) * kTextColumns + static_cast<std::size_t>(c);
      DrawGlyph(p, r + 1, c + 1, cells_[i], cell_colours_[i]);
    });
  };
  for (int k = 0; k < w.lines; ++k) {
    draw_cells(w.cells[k]);
    const WaitingLine& l = w.line[k];
    // Only horizontal and vertical lines can be replayed: anything with differing y values is
    // drawn as a column at x1. Both ends are included, hence x2 + 1.
    if (l.y1 == l.y2) {
      auto row = fb.pixels.begin() + static_cast<std::ptrdiff_t>(l.y1) * fb.width;
      std::fill(row + l.x1, row + l.x2 + 1, l.colour);
    } else {
      for (int y = l.y1; y <= l.y2; ++y) fb.at(l.x1, y) = l.colour;
    }
  }
  draw_cells(w.cells[w.lines]);
  Forget(w);
  waiting_rows_[p] &= ~(std::uint64_t{1} << r);
}

// Queues a line instead of drawing it and returns true, or returns false with the line not queued.
// It waits only when both ends lie in one text row that fits the page: with 8-pixel cells, y from
// 7 to 8 crosses rows 0 and 1 and is refused. The ends must come in ascending order and the line
// be horizontal or vertical, as SettleRow relies on both.
bool Screen::LineWaits(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  int r = RowOfPixel(y1);
  if (r != RowOfPixel(y2) || r >= text_rows_ || (r + 1) * cell_height_ > Target().height)
    return false;
  auto& w = waiting_[active_][static_cast<std::size_t>(r)];
  // A later line over the very same pixels hides an earlier one entirely: the earlier one
  // goes, and the cells on either side of it come together in one slot.
  for (int k = 0; k < w.lines;) {
    const WaitingLine& l = w.line[k];
    if (!(l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2)) {
      ++k;
      continue;
    }
    // With lines A, B and slots c0, c1, c2, a repeat of A leaves c0|c1, B, c2. `k` stays put
    // because the next line has moved into its place.
    w.cells[k] |= w.cells[k + 1];
    for (int j = k + 1; j < w.lines; ++j) {
      w.cells[j] = w.cells[j + 1];
      w.line[j - 1] = w.line[j];
    }
    w.cells[w.lines] = 0;
    --w.lines;
  }
  // Checked after the repeats are removed, so redrawing one line again and again does not fill the
  // row. When it is full, everything queued is drawn first, so a line the caller then draws
  // directly lands on top.
  if (w.lines == kWaitingLines) {
    SettleRow(active_, r);
    return false;
  }
  // The slot after the new line is empty at this point, ready for cells written later.
  w.line[w.lines++] = {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                       static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), colour};
  waiting_rows_[active_] |= std::uint64_t{1} << r;
  return true;
}

}  // namespace kite::platform
