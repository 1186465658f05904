// The screen: its display modes and pages, and the cells of the text layer.
#include "platform/screen.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/font.h"
#include "platform/kite_error.h"

namespace kite::platform {

const std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {
constexpr int kMaxTextRows = 43;

// A stretch of a row (at most 80 cells) is written in pieces of 16 bytes, the last piece ending
// where the stretch ends; a shorter one in two overlapping pieces of 8 or 4, or byte by byte.
template <typename Put>
void InPieces(std::size_t n, Put put) {
  if (n >= 16) {
    for (std::size_t k = 0; k + 16 < n; k += 16) put.template operator()<16>(k);
    put.template operator()<16>(n - 16);
  } else if (n >= 8) {
    put.template operator()<8>(0);
    put.template operator()<8>(n - 8);
  } else if (n >= 4) {
    put.template operator()<4>(0);
    put.template operator()<4>(n - 4);
  } else {
    for (std::size_t k = 0; k < n; ++k) put.template operator()<1>(k);
  }
}

void CopyCells(unsigned char* to, const char* from, std::size_t n) {
  InPieces(n, [&]<std::size_t N>(std::size_t at) { std::memcpy(to + at, from + at, N); });
}

void FillCells(std::uint8_t* to, std::uint8_t value, std::size_t n) {
  std::uint8_t piece[16];
  std::memset(piece, value, sizeof piece);
  InPieces(n, [&]<std::size_t N>(std::size_t at) { std::memcpy(to + at, piece, N); });
}

}  // namespace

Screen::Screen()
    : cells_(kMaxTextRows * kTextColumns, ' '), cell_colours_(kMaxTextRows * kTextColumns, 7) {}

void Screen::SetMode(int mode) {
  const char* feature = mode == 9   ? kFeatureMode9
                        : mode == 8 ? kFeatureMode8
                        : mode == 2 ? kFeatureMode2
                                    : nullptr;
  if (feature == nullptr || unsupported.count(feature))
    throw KiteError(errclass::kIllegalFunction, "display mode not available");
  // Every pixel of both pages is cleared: text waiting to be drawn is forgotten.
  DropWaiting(0);
  DropWaiting(1);
  Touch();
  mode_ = mode;
  int h = mode == 9 ? 350 : 200;
  for (auto& p : pages_) {
    p.height = h;
    std::fill(p.pixels.begin(), p.pixels.end(), 0);
  }
  // A 200-line mode has room for 25 rows of 8x8 cells.
  if (mode != 9) {
    text_rows_ = 25;
    cell_height_ = 8;
  }
  // Figures are drawn for 350 lines; fewer lines squeeze their vertical moves.
  pen.aspect = mode == 9 ? 1.0 : 4.0 / 7.0;
  pen.x = kScreenWidth / 2;
  pen.y = h / 2;
  std::fill(cells_.begin(), cells_.end(), ' ');
}

void Screen::SetTextRows(int rows) {
  if (rows == 43 && (unsupported.count(kFeatureRows43) || mode_ != 9))
    throw KiteError(errclass::kIllegalFunction, "43-row text not available");
  if (rows != 43 && rows != 25)
    throw KiteError(errclass::kIllegalFunction, "text rows must be 43 or 25");
  // Text already printed keeps the cell size it was printed in.
  Settle(0);
  Settle(1);
  Touch();
  text_rows_ = rows;
  cell_height_ = (rows == 43 || mode_ != 9) ? 8 : 14;
  std::fill(cells_.begin(), cells_.end(), ' ');
  if (row_ > text_rows_) row_ = text_rows_;
}

void Screen::EnableSecondPage() {
  if (unsupported.count(kFeaturePage2))
    throw KiteError(errclass::kIllegalFunction, "no second display page");
  second_page_ = true;
}

void Screen::CopyPage(int from, int to) {
  Settle(from & 1);
  if ((from & 1) != (to & 1)) DropWaiting(to & 1);
  Touch();
  pages_[to & 1] = pages_[from & 1];
}

void Screen::Clear(int colour) {
  Settle(active_ ^ 1);  // the other page's waiting text, before the cells are blanked
  DropWaiting(active_);
  Touch();
  auto& fb = Target();
  std::fill(fb.pixels.begin(), fb.pixels.begin() + fb.width * fb.height,
            static_cast<std::uint8_t>(colour & 15));
  std::fill(cells_.begin(), cells_.end(), ' ');
  row_ = 1;
  col_ = 1;
  // As after CLS, the last point referenced is the centre of the page.
  pen.x = fb.width / 2;
  pen.y = fb.height / 2;
}

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, text_rows_);
  col_ = std::clamp(col, 1, kTextColumns);
}

void Screen::MarkCells(int r, Columns cols) {
  auto& w = waiting_[active_][static_cast<std::size_t>(r)];
  // The cells leave any earlier slot for the one after the row's last waiting line.
  for (int s = 0; s < w.lines; ++s) w.cells[s] &= ~cols;
  w.cells[w.lines] |= cols;
  waiting_rows_[active_] |= std::uint64_t{1} << r;
  Touch();
}

void Screen::PutCell(int row, int col, unsigned char code, int colour) {
  if (row < 1 || row > text_rows_ || col < 1 || col > kTextColumns) return;
  std::size_t i = static_cast<std::size_t>(row - 1) * kTextColumns + (col - 1);
  const Columns cols = Columns{1} << (col - 1);
  SettleOtherPage(row, cols);
  cells_[i] = code;
  cell_colours_[i] = static_cast<std::uint8_t>(colour & 15);
  MarkCells(row - 1, cols);
}

void Screen::Print(std::string_view text, bool newline) {
  for (char ch : text) {
    if (col_ > kTextColumns) {
      col_ = 1;
      if (row_ < text_rows_) ++row_;
    }
    PutCell(row_, col_, static_cast<unsigned char>(ch), fg_);
    ++col_;
  }
  if (newline) {
    col_ = 1;
    if (row_ < text_rows_) ++row_;
  }
}

void Screen::PrintAt(int row, int col, std::string_view text, int colour) {
  if (row < 1 || row > text_rows_ || text.empty()) return;
  // The cells of the text that fall on the row, 1-based.
  long first = std::max<long>(col, 1);
  long last =
      std::min<long>(static_cast<long>(col) + static_cast<long>(text.size()) - 1, kTextColumns);
  if (first > last) return;
  const Columns cols = Span(static_cast<int>(first - 1), static_cast<int>(last - 1));
  SettleOtherPage(row, cols);
  const std::size_t at =
      static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(first - 1);
  const std::size_t count = static_cast<std::size_t>(last - first + 1);
  CopyCells(cells_.data() + at, text.data() + (first - col), count);
  FillCells(cell_colours_.data() + at, static_cast<std::uint8_t>(colour & 15), count);
  MarkCells(row - 1, cols);
}

void Screen::ClearRow(int row) {
  if (row < 1 || row > text_rows_) return;
  const Columns all = Span(0, kTextColumns - 1);
  SettleOtherPage(row, all);
  std::size_t i = static_cast<std::size_t>(row - 1) * kTextColumns;
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(i), kTextColumns, ' ');
  std::fill_n(cell_colours_.begin() + static_cast<std::ptrdiff_t>(i), kTextColumns, 0);
  // The row's pixels become blank cells in colour 0, which cover every line in the row.
  auto& w = waiting_[active_][static_cast<std::size_t>(row - 1)];
  Forget(w);
  w.cells[0] = all;
  waiting_rows_[active_] |= std::uint64_t{1} << (row - 1);
  Touch();
}

void Screen::FrameCells(int row, int col, int width, int colour) {
  const int x1 = (col - 1) * kGlyphWidth, x2 = (col - 1 + width) * kGlyphWidth - 1;
  const int y1 = (row - 1) * cell_height_, y2 = row * cell_height_ - 1;
  const auto& fb = pages_[active_];
  // A frame partly outside the clip rectangle or the page is a box like any other.
  if (row < 1 || row > text_rows_ || col < 1 || width < 1 || x1 < clip_x1_ || y1 < clip_y1_ ||
      x2 > std::min(clip_x2_, fb.width - 1) || y2 > std::min(clip_y2_, fb.height - 1)) {
    Box(x1, y1, x2, y2, colour);
    return;
  }
  const auto c = static_cast<std::uint8_t>(colour & 15);
  auto side = [c](int xa, int ya, int xb, int yb) {
    return WaitingLine{static_cast<std::int16_t>(xa), static_cast<std::int16_t>(ya),
                       static_cast<std::int16_t>(xb), static_cast<std::int16_t>(yb), c};
  };
  // Box's four lines, each from its lower to its higher end.
  const WaitingLine sides[4] = {side(x1, y1, x2, y1), side(x2, y1, x2, y2), side(x1, y2, x2, y2),
                                side(x1, y1, x1, y2)};
  pen.x = x2;
  pen.y = y2;
  Touch();
  // The same frame the last thing waiting in the row (a notice shown again): its sides hide
  // the old ones, so the cells written since join the cells before it.
  auto& w = waiting_[active_][static_cast<std::size_t>(row - 1)];
  const int n = w.lines;
  auto same = [](const WaitingLine& a, const WaitingLine& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
  };
  if (n >= 4 && same(w.line[n - 4], sides[0]) && same(w.line[n - 3], sides[1]) &&
      same(w.line[n - 2], sides[2]) && same(w.line[n - 1], sides[3])) {
    for (int s = n - 3; s <= n; ++s) {
      w.cells[n - 4] |= w.cells[s];
      w.cells[s] = 0;
    }
    for (int k = n - 4; k < n; ++k) w.line[k].colour = c;
    return;
  }
  auto& px = Target();
  for (const WaitingLine& l : sides) {
    if (LineWaits(l.x1, l.y1, l.x2, l.y2, c)) continue;
    // No room to wait: drawn at once.
    SettleActive(l.x1, l.y1, l.x2, l.y2);
    if (l.y1 == l.y2) {
      auto line = px.pixels.begin() + static_cast<std::ptrdiff_t>(l.y1) * px.width;
      std::fill(line + l.x1, line + l.x2 + 1, c);
    } else {
      for (int y = l.y1; y <= l.y2; ++y) px.at(l.x1, y) = c;
    }
  }
}

unsigned char Screen::CharAt(int row, int col) const {
  if (row < 1 || row > text_rows_ || col < 1 || col > kTextColumns) return ' ';
  return cells_[static_cast<std::size_t>(row - 1) * kTextColumns + (col - 1)];
}

int Screen::ColourAt(int row, int col) const {
  if (row < 1 || row > text_rows_ || col < 1 || col > kTextColumns) return 0;
  return cell_colours_[static_cast<std::size_t>(row - 1) * kTextColumns + (col - 1)];
}

std::string Screen::RowText(int row) const {
  std::string s;
  for (int c = 1; c <= kTextColumns; ++c) s += static_cast<char>(CharAt(row, c));
  return s;
}

std::string Screen::TextDump() const {
  std::string out;
  for (int r = 1; r <= text_rows_; ++r) {
    for (int c = 1; c <= kTextColumns; ++c) out += Cp437ToUtf8(CharAt(r, c));
    out += '\n';
  }
  return out;
}

bool Screen::WriteTextDump(const std::string& path) const {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  f << TextDump();
  return static_cast<bool>(f);
}

}  // namespace kite::platform
