#pragma once
// The 640-pixel-wide 16-colour screen: a framebuffer of palette indices (two pages), the text
// layer of 80 columns over 43 rows of 8x8 cells or 25 rows of 8x14 cells, and the painter
// primitives everything else draws with. The same code runs headless and in a window: the
// window only presents the visible page.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kite::platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenMaxHeight = 350;
inline constexpr int kTextColumns = 80;

// The standard 16-colour palette as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kPalette;

struct Framebuffer {
  int width = kScreenWidth;
  int height = kScreenMaxHeight;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kScreenWidth * kScreenMaxHeight, 0);
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A small captured image for the exclusive-or put (the cursor pointer).
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// The UTF-8 text of a PC character-set code (line drawing, degree sign, arrows, ...).
std::string Cp437ToUtf8(unsigned char code);

enum class DrawOp { kCopy, kXor };

// The pen of the figure language and the last point any primitive referenced: lines leave it
// at their end, circles at their centre, a flood fill at its start, as BASIC's graphics cursor.
// Its colour and turn carry over from one figure to the next until changed.
struct FigurePen {
  double x = 320, y = 175;
  int colour = 15;
  int angle = 0;        // degrees, counter-clockwise positive (TA)
  double aspect = 1.0;  // scale of vertical moves: 1 with 350 lines, 4/7 with 200
};

// Circle's aspect when none is given: the shape that looks round on the 4:3 monitor.
inline constexpr double kRoundAspect = 0.0;

// Feature names a test may mark unsupported to force the start-up fall-backs.
inline constexpr const char* kFeatureMode9 = "mode9";    // 640x350, 16 colours
inline constexpr const char* kFeatureMode8 = "mode8";    // 640x200, 16 colours
inline constexpr const char* kFeatureMode2 = "mode2";    // 640x200, monochrome
inline constexpr const char* kFeatureRows43 = "rows43";  // 43-row text
inline constexpr const char* kFeaturePage2 = "page2";    // second page

// Pixels of one colour along a row, placed relative to a point.
struct PixelRun {
  std::int16_t dx, dy, length;
  std::uint8_t colour;
};

// Disjoint runs of pixels packed for copying eight pixels at a time: each row holds, from its
// first pixel, words of colours and of masks of the pixels kept (0xFF where no run sets the
// pixel), padded with kept pixels to whole words. The runs stay for a copy the clip cuts.
struct PackedRuns {
  struct Row {
    std::int16_t dx, dy;
    std::uint16_t first, words;  // the row's words in `colour` and `keep`
  };
  std::vector<PixelRun> runs;
  std::vector<Row> rows;
  std::vector<std::uint64_t> colour, keep;
  // The padded extent relative to the point (inclusive); empty when right < left.
  int left = 0, right = -1, top = 0, bottom = -1;
};
// Packs runs that do not overlap, in any order.
PackedRuns PackRuns(std::vector<PixelRun> runs);

class Screen {
 public:
  Screen();

  // --- display modes (each throws KiteError class 5 when unsupported) ---
  void SetMode(int mode);      // 9, 8 or 2
  void SetTextRows(int rows);  // 43 or 25
  void EnableSecondPage();
  int mode() const { return mode_; }
  int height() const { return pages_[0].height; }
  int text_rows() const { return text_rows_; }
  int cell_height() const { return cell_height_; }
  std::set<std::string> unsupported;  // forced failures for tests

  // --- pages ---
  void SetActivePage(int page) { active_ = page & 1; }
  void SetVisualPage(int page) {
    if (visual_ != (page & 1)) Touch();
    visual_ = page & 1;
  }
  int active_page() const { return active_; }
  int visual_page() const { return visual_; }
  // The pixels of a page, with every text cell printed on it drawn.
  Framebuffer& page(int p) {
    Settle(p & 1);
    Touch();
    return pages_[p & 1];
  }
  const Framebuffer& page(int p) const {
    Settle(p & 1);
    return pages_[p & 1];
  }
  const Framebuffer& visible() const {
    Settle(visual_);
    return pages_[visual_];
  }
  Framebuffer& target() { return page(active_); }
  // A count that moves whenever the picture may have changed (what the window presents by).
  std::uint64_t version() const { return version_; }
  // Copies one page to the other (PCOPY).
  void CopyPage(int from, int to);

  // --- the painter, on the active page, clipped to the screen ---
  void Clear(int colour = 0);  // also clears the text layer
  void Pixel(int x, int y, int colour, DrawOp op = DrawOp::kCopy);
  int PixelAt(int x, int y) const;  // -1 outside
  // A line whose 16-bit style pattern is applied from its first pixel, high bit first.
  void Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style = 0xFFFF);
  void Box(int x1, int y1, int x2, int y2, int colour);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // Each run filled as FillBox(x + dx, y + dy, x + dx + length - 1, y + dy, colour) does, with
  // the pen left where it was.
  void FillRuns(int x, int y, const PixelRun* runs, std::size_t count);
  // The same pixels as FillRuns over the packed runs.
  void FillRuns(int x, int y, const PackedRuns& packed);
  // Radius in horizontal pixels; the vertical radius is radius x aspect.
  void Circle(int cx, int cy, int radius, int colour, double aspect = kRoundAspect);
  // Flood fill from a point up to the border colour (PAINT): every pixel reached from the start
  // through pixels of any other colour becomes the fill colour. Nothing when the start is of
  // the border colour or outside the clip rectangle.
  void Paint(int x, int y, int fill, int border);
  Image Capture(int x1, int y1, int x2, int y2) const;
  void PutImage(int x, int y, const Image& img, DrawOp op);
  // Drawing is clipped to this rectangle (inclusive corners) and to the page.
  void SetClip(int x1, int y1, int x2, int y2);
  void ResetClip() { SetClip(0, 0, kScreenWidth - 1, kScreenMaxHeight - 1); }
  // The figure pen (see figure.h); SetMode sets its aspect.
  FigurePen pen;

  // --- the text layer ---
  // Moves the text cursor (1-based row and column).
  void Locate(int row, int col);
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  void SetColour(int fg) { fg_ = fg & 15; }
  int colour() const { return fg_; }
  // Prints at the cursor; with `newline` the cursor then goes to column 1 of the next row.
  // Text past column 80 continues on the next row.
  void Print(std::string_view text, bool newline = false);
  // Prints at a row and column in a colour without moving the cursor.
  void PrintAt(int row, int col, std::string_view text, int colour);
  // Clears one text row (cells and pixels).
  void ClearRow(int row);
  // A frame around `width` cells of a row from column `col` (1-based): the box of their
  // pixels, drawn as Box draws it.
  void FrameCells(int row, int col, int width, int colour);
  // Character code and colour held in a text cell (1-based).
  unsigned char CharAt(int row, int col) const;
  int ColourAt(int row, int col) const;
  std::string RowText(int row) const;  // 80 characters

  // --- output ---
  // PNG of the visible page in the exact palette colours; `four_three` stretches it to 640x480.
  bool WritePng(const std::string& path, bool four_three = false) const;
  // The text rows, one line of 80 characters each (PC characters as UTF-8).
  bool WriteTextDump(const std::string& path) const;
  std::string TextDump() const;

  // Called when the picture may have changed and the program is about to wait (the window
  // presents the visible page then).
  std::function<void()> on_present;
  void Present() {
    if (on_present) on_present();
  }

 private:
  // Text cells are kept and their glyphs drawn only when their pixels are next looked at or
  // drawn over (a presented frame, a snapshot, a primitive that meets the cell): a row printed
  // a thousand times between two frames is drawn once, and every pixel comes out as if each
  // glyph had been drawn at once.
  // Solid straight lines within one text row (the frames of notices and prompts) wait with the
  // row's cells and are drawn in their order with them.
  struct WaitingLine {
    std::int16_t x1, y1, x2, y2;
    std::uint8_t colour;
  };
  static constexpr int kWaitingLines = 8;
  // A set of the 80 columns of a row, column 1 in bit 0.
  using Columns = unsigned __int128;
  // Columns first..last, 0-based, inclusive (none when last < first).
  static Columns Span(int first, int last) {
    if (last < first) return 0;
    Columns upto = last >= 127 ? ~Columns{0} : (Columns{1} << (last + 1)) - 1;
    return upto & ~((Columns{1} << first) - 1);
  }
  // One row's waiting work in its order: the cells of slot 0, line 0, the cells of slot 1,
  // line 1, ... A cell waits in one slot only, the one of its latest writing; cells of one
  // slot are disjoint and drawn in any order.
  struct WaitingRow {
    std::array<Columns, kWaitingLines + 1> cells{};
    std::array<WaitingLine, kWaitingLines> line{};
    std::uint8_t lines = 0;
  };
  // Empties a row's waiting work (slots past its lines are empty already).
  static void Forget(WaitingRow& w) {
    for (int s = 0; s <= w.lines; ++s) w.cells[s] = 0;
    w.lines = 0;
  }
  // The text row (0-based) of a pixel row; cells are 8 or 14 pixels high.
  int RowOfPixel(int y) const { return cell_height_ == 8 ? y / 8 : y / 14; }
  void DrawGlyph(int page, int row, int col, unsigned char code, int colour) const;
  void PutCell(int row, int col, unsigned char code, int colour);
  // Marks cells of a row (0-based) of the active page as written now.
  void MarkCells(int r, Columns cols);
  // Draws the waiting cells and lines of page p that meet the pixel rectangle (inclusive
  // corners), and what must come before them in their rows.
  void Settle(int p, int x1, int y1, int x2, int y2) const;
  void SettleRow(int p, int r) const;  // 0-based row
  // Draws the waiting cells of some columns of a row; the whole row when a waiting line meets
  // them.
  void SettleCells(int p, int r, Columns cols) const;
  // Before the text layer's cells of a row (1-based) change on the active page.
  void SettleOtherPage(int row, Columns cols) {
    const int other = active_ ^ 1;
    if ((waiting_rows_[other] >> (row - 1)) & 1) SettleCells(other, row - 1, cols);
  }
  // Keeps a solid line that lies within one text row waiting with the row; false when it
  // does not (it is then to be drawn at once).
  bool LineWaits(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void Settle(int p) const {
    if (waiting_rows_[p] != 0) Settle(p, 0, 0, kScreenWidth - 1, kScreenMaxHeight - 1);
  }
  void SettleActive(int x1, int y1, int x2, int y2) const {
    if (waiting_rows_[active_] != 0) Settle(active_, x1, y1, x2, y2);
  }
  // Forgets the waiting cells of a page whose pixels are all about to be replaced.
  void DropWaiting(int p) {
    for (std::uint64_t rows = waiting_rows_[p]; rows != 0; rows &= rows - 1)
      Forget(waiting_[p][static_cast<std::size_t>(__builtin_ctzll(rows))]);
    waiting_rows_[p] = 0;
  }
  void Touch() { ++version_; }
  Framebuffer& Target() { return pages_[active_]; }
  bool Clipped(int x, int y) const {
    return x < clip_x1_ || x > clip_x2_ || y < clip_y1_ || y > clip_y2_ ||
           !pages_[active_].Inside(x, y);
  }
  void Plot(int x, int y, std::uint8_t colour) {
    if (!Clipped(x, y)) Target().at(x, y) = colour;
  }

  mutable std::array<Framebuffer, 2> pages_;
  // A waiting cell shows what the text layer holds for it: a page's waiting cells are drawn
  // before the other page's text changes them.
  mutable std::array<std::array<WaitingRow, 43>, 2> waiting_;
  mutable std::array<std::uint64_t, 2> waiting_rows_{};  // rows with waiting cells or lines
  std::uint64_t version_ = 0;
  int active_ = 0, visual_ = 0;
  int mode_ = 0;
  int text_rows_ = 43;
  int cell_height_ = 8;
  bool second_page_ = false;
  int row_ = 1, col_ = 1, fg_ = 15;
  // The text layer: what was printed in each cell, and its colour.
  std::vector<unsigned char> cells_;
  std::vector<std::uint8_t> cell_colours_;
  int clip_x1_ = 0, clip_y1_ = 0, clip_x2_ = kScreenWidth - 1, clip_y2_ = kScreenMaxHeight - 1;
  // Flood fill marks: a pixel is visited when its mark equals the current generation.
  std::vector<std::uint32_t> fill_marks_;
  std::uint32_t fill_generation_ = 0;
};

}  // namespace kite::platform
