// The painter primitives over the active page, clipped to the clip rectangle and the page.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/screen.h"

namespace kite::platform {

namespace {

std::uint8_t Colour(int c) { return static_cast<std::uint8_t>(c & 15); }

// The first step i >= 0 at which floor((2*i*minor + major) / (2*major)) reaches k (major > 0,
// minor > 0): the minor-axis offset of a line's pixel grows by rounding along the major axis.
std::int64_t FirstStepReaching(std::int64_t k, std::int64_t major, std::int64_t minor) {
  if (k <= 0) return 0;
  __int128 num = __int128{2} * major * k - major, den = 2 * minor;
  return static_cast<std::int64_t>((num + den - 1) / den);
}

}  // namespace

void Screen::SetClip(int x1, int y1, int x2, int y2) {
  clip_x1_ = std::max(0, std::min(x1, x2));
  clip_x2_ = std::min(kScreenWidth - 1, std::max(x1, x2));
  clip_y1_ = std::max(0, std::min(y1, y2));
  clip_y2_ = std::min(kScreenMaxHeight - 1, std::max(y1, y2));
}

void Screen::Pixel(int x, int y, int colour, DrawOp op) {
  pen.x = x;
  pen.y = y;
  if (Clipped(x, y)) return;
  SettleActive(x, y, x, y);
  Touch();
  if (op == DrawOp::kXor)
    Target().at(x, y) ^= Colour(colour);
  else
    Target().at(x, y) = Colour(colour);
}

int Screen::PixelAt(int x, int y) const {
  SettleActive(x, y, x, y);
  const auto& fb = pages_[active_];
  return fb.Inside(x, y) ? fb.at(x, y) : -1;
}

// Steps along the longer axis; the other coordinate of step i is the start's plus i times the
// slope, rounded (halves away from the start). Pixel i is drawn when bit 15 - (i mod 16) of the
// style is set, so the pattern starts at the first pixel with its high bit. Only the steps
// inside the clip rectangle are visited, so a line to a far-away point costs no more than its
// visible part.
void Screen::Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
  pen.x = x2;
  pen.y = y2;
  const auto& fb = pages_[active_];
  int cx1 = clip_x1_, cy1 = clip_y1_;
  int cx2 = std::min(clip_x2_, fb.width - 1), cy2 = std::min(clip_y2_, fb.height - 1);
  if (cx1 > cx2 || cy1 > cy2) return;
  std::uint8_t c = Colour(colour);
  auto& px = Target();
  // Solid horizontal and vertical lines (frames, boxes, rules) are plain runs of pixels; one
  // within a text row waits with the row's text.
  if (style == 0xFFFF && (y1 == y2 || x1 == x2)) {
    if (y1 == y2) {
      if (y1 < cy1 || y1 > cy2) return;
      int xa = std::max(std::min(x1, x2), cx1), xb = std::min(std::max(x1, x2), cx2);
      if (xa > xb) return;
      Touch();
      if (LineWaits(xa, y1, xb, y1, c)) return;
      SettleActive(xa, y1, xb, y1);
      auto row = px.pixels.begin() + static_cast<std::ptrdiff_t>(y1) * px.width;
      std::fill(row + xa, row + xb + 1, c);
    } else {
      if (x1 < cx1 || x1 > cx2) return;
      int ya = std::max(std::min(y1, y2), cy1), yb = std::min(std::max(y1, y2), cy2);
      if (ya > yb) return;
      Touch();
      if (LineWaits(x1, ya, x1, yb, c)) return;
      SettleActive(x1, ya, x1, yb);
      for (int y = ya; y <= yb; ++y) px.at(x1, y) = c;
    }
    return;
  }
  SettleActive(std::max(std::min(x1, x2), cx1), std::max(std::min(y1, y2), cy1),
               std::min(std::max(x1, x2), cx2), std::min(std::max(y1, y2), cy2));
  Touch();
  std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
  bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Major axis a, minor axis b.
  std::int64_t a0 = x_major ? x1 : y1, b0 = x_major ? y1 : x1;
  std::int64_t da = x_major ? dx : dy, db = x_major ? dy : dx;
  int sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
  std::int64_t major = std::llabs(da), minor = std::llabs(db);
  std::int64_t alo = x_major ? cx1 : cy1, ahi = x_major ? cx2 : cy2;
  std::int64_t blo = x_major ? cy1 : cx1, bhi = x_major ? cy2 : cx2;
  // Steps whose major coordinate lies inside.
  std::int64_t i0 = 0, i1 = major;
  if (sa > 0) {
    i0 = std::max(i0, alo - a0);
    i1 = std::min(i1, ahi - a0);
  } else {
    i0 = std::max(i0, a0 - ahi);
    i1 = std::min(i1, a0 - alo);
  }
  // Steps whose minor coordinate lies inside: the offset q(i) is non-decreasing.
  std::int64_t qlo = sb > 0 ? blo - b0 : b0 - bhi;  // offsets allowed: qlo..qhi
  std::int64_t qhi = sb > 0 ? bhi - b0 : b0 - blo;
  if (qhi < 0) return;
  if (minor == 0) {
    if (qlo > 0) return;
  } else {
    i0 = std::max(i0, FirstStepReaching(qlo, major, minor));
    i1 = std::min(i1, FirstStepReaching(qhi + 1, major, minor) - 1);
  }
  if (i0 > i1) return;
  // Offset and remainder of the first visible step, then incremental.
  std::int64_t den = 2 * std::max<std::int64_t>(major, 1);
  __int128 num = __int128{2} * i0 * minor + major;
  auto q = static_cast<std::int64_t>(num / den), r = static_cast<std::int64_t>(num % den);
  for (std::int64_t i = i0; i <= i1; ++i) {
    if (style & (0x8000u >> (i & 15))) {
      std::int64_t a = a0 + sa * i, b = b0 + sb * q;
      int x = static_cast<int>(x_major ? a : b), y = static_cast<int>(x_major ? b : a);
      px.at(x, y) = c;
    }
    r += 2 * minor;
    if (r >= den) {
      r -= den;
      ++q;
    }
  }
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
  pen.x = x2;
  pen.y = y2;
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  pen.x = x2;
  pen.y = y2;
  auto& fb = Target();
  int xa = std::max({0, clip_x1_, std::min(x1, x2)});
  int xb = std::min({fb.width - 1, clip_x2_, std::max(x1, x2)});
  int ya = std::max({0, clip_y1_, std::min(y1, y2)});
  int yb = std::min({fb.height - 1, clip_y2_, std::max(y1, y2)});
  if (xa > xb || ya > yb) return;
  SettleActive(xa, ya, xb, yb);
  Touch();
  auto row = [&](int y) { return fb.pixels.begin() + static_cast<std::ptrdiff_t>(y) * fb.width; };
  // Whole rows are one stretch of the framebuffer.
  if (xa == 0 && xb == fb.width - 1) {
    std::fill(row(ya), row(yb + 1), Colour(colour));
    return;
  }
  for (int y = ya; y <= yb; ++y) std::fill(row(y) + xa, row(y) + xb + 1, Colour(colour));
}

void Screen::FillRuns(int x, int y, const PixelRun* runs, std::size_t count) {
  auto& fb = Target();
  int cx1 = std::max(0, clip_x1_), cx2 = std::min(fb.width - 1, clip_x2_);
  int cy1 = std::max(0, clip_y1_), cy2 = std::min(fb.height - 1, clip_y2_);
  // The box the visible runs cover is brought up to date once for all of them.
  int ya = cy2 + 1, yb = cy1 - 1, xl = cx2 + 1, xr = cx1 - 1;
  for (std::size_t k = 0; k < count; ++k) {
    const PixelRun& r = runs[k];
    int ry = y + r.dy, rx = x + r.dx;
    int xa = std::max(cx1, rx), xb = std::min(cx2, rx + r.length - 1);
    if (ry < cy1 || ry > cy2 || xa > xb) continue;
    ya = std::min(ya, ry);
    yb = std::max(yb, ry);
    xl = std::min(xl, xa);
    xr = std::max(xr, xb);
  }
  if (ya > yb) return;
  SettleActive(xl, ya, xr, yb);
  Touch();
  for (std::size_t k = 0; k < count; ++k) {
    const PixelRun& r = runs[k];
    int ry = y + r.dy, rx = x + r.dx;
    int xa = std::max(cx1, rx), xb = std::min(cx2, rx + r.length - 1);
    if (ry < cy1 || ry > cy2 || xa > xb) continue;
    auto row = fb.pixels.begin() + static_cast<std::ptrdiff_t>(ry) * fb.width;
    std::fill(row + xa, row + xb + 1, Colour(r.colour));
  }
}

PackedRuns PackRuns(std::vector<PixelRun> runs) {
  PackedRuns p;
  std::vector<PixelRun> sorted;
  for (const PixelRun& r : runs)
    if (r.length > 0) sorted.push_back(r);
  std::sort(sorted.begin(), sorted.end(), [](const PixelRun& a, const PixelRun& b) {
    return a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx;
  });
  p.runs = std::move(runs);
  std::vector<std::uint8_t> colours, keeps;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    int x0 = sorted[i].dx, x1 = x0;
    for (; j < sorted.size() && sorted[j].dy == sorted[i].dy; ++j)
      x1 = std::max(x1, sorted[j].dx + sorted[j].length - 1);
    int words = (x1 - x0) / 8 + 1;
    colours.assign(static_cast<std::size_t>(words) * 8, 0);
    keeps.assign(colours.size(), 0xFF);
    for (std::size_t k = i; k < j; ++k)
      for (int q = 0; q < sorted[k].length; ++q) {
        auto b = static_cast<std::size_t>(sorted[k].dx + q - x0);
        colours[b] = Colour(sorted[k].colour);
        keeps[b] = 0;
      }
    p.rows.push_back({static_cast<std::int16_t>(x0), sorted[i].dy,
                      static_cast<std::uint16_t>(p.colour.size()),
                      static_cast<std::uint16_t>(words)});
    p.colour.resize(p.colour.size() + static_cast<std::size_t>(words));
    p.keep.resize(p.colour.size());
    std::memcpy(p.colour.data() + p.rows.back().first, colours.data(), colours.size());
    std::memcpy(p.keep.data() + p.rows.back().first, keeps.data(), keeps.size());
    if (p.right < p.left) {
      p.left = x0;
      p.right = x0 + 8 * words - 1;
      p.top = p.bottom = sorted[i].dy;
    }
    p.left = std::min(p.left, x0);
    p.right = std::max(p.right, x0 + 8 * words - 1);
    p.bottom = sorted[i].dy;
    i = j;
  }
  return p;
}

void Screen::FillRuns(int x, int y, const PackedRuns& packed) {
  auto& fb = Target();
  int cx1 = std::max(0, clip_x1_), cx2 = std::min(fb.width - 1, clip_x2_);
  int cy1 = std::max(0, clip_y1_), cy2 = std::min(fb.height - 1, clip_y2_);
  // Runs the clip rectangle cuts, and padding that would reach past it, go run by run.
  if (packed.right < packed.left || x + packed.left < cx1 || x + packed.right > cx2 ||
      y + packed.top < cy1 || y + packed.bottom > cy2) {
    FillRuns(x, y, packed.runs.data(), packed.runs.size());
    return;
  }
  SettleActive(x + packed.left, y + packed.top, x + packed.right, y + packed.bottom);
  Touch();
  // Stores through the pixels cannot alter the figure: its words are read into locals.
  std::uint8_t* const origin = fb.pixels.data() + static_cast<std::ptrdiff_t>(y) * fb.width + x;
  const std::ptrdiff_t stride = fb.width;
  const std::uint64_t* const colours = packed.colour.data();
  const std::uint64_t* const keeps = packed.keep.data();
  for (const PackedRuns::Row& row : packed.rows) {
    std::uint8_t* p = origin + row.dy * stride + row.dx;
    const std::uint64_t* colour = colours + row.first;
    const std::uint64_t* keep = keeps + row.first;
    for (int k = 0, n = row.words; k < n; ++k, p += 8) {
      std::uint64_t v;
      std::memcpy(&v, p, sizeof v);
      v = (v & keep[k]) | colour[k];
      std::memcpy(p, &v, sizeof v);
    }
  }
}

// The midpoint ellipse: an 8-connected outline without gaps, so a flood fill from inside stays
// inside.
void Screen::Circle(int cx, int cy, int radius, int colour, double aspect) {
  pen.x = cx;
  pen.y = cy;
  if (radius < 0) return;
  if (aspect <= 0)  // round on the monitor: 640 pixels across its width, the page's lines down
    aspect = 4.0 / 3.0 * pages_[active_].height / kScreenWidth;
  using Wide = __int128;  // the decision values grow with the fourth power of the radius
  std::int64_t rx = radius;
  std::int64_t ry = static_cast<std::int64_t>(std::floor(radius * aspect + 0.5));
  // Nothing to do when the whole outline lies outside the clip rectangle.
  if (cx + rx < clip_x1_ || cx - rx > clip_x2_ || cy + ry < clip_y1_ || cy - ry > clip_y2_) return;
  SettleActive(static_cast<int>(std::max<std::int64_t>(cx - rx, clip_x1_)),
               static_cast<int>(std::max<std::int64_t>(cy - ry, clip_y1_)),
               static_cast<int>(std::min<std::int64_t>(cx + rx, clip_x2_)),
               static_cast<int>(std::min<std::int64_t>(cy + ry, clip_y2_)));
  Touch();
  std::uint8_t c = Colour(colour);
  auto plot4 = [&](std::int64_t x, std::int64_t y) {
    int xs[2] = {static_cast<int>(cx + x), static_cast<int>(cx - x)};
    int ys[2] = {static_cast<int>(cy + y), static_cast<int>(cy - y)};
    for (int i = 0; i < (x ? 2 : 1); ++i)
      for (int j = 0; j < (y ? 2 : 1); ++j) Plot(xs[i], ys[j], c);
  };
  if (rx == 0 || ry == 0) {  // degenerate: a line along the longer radius
    for (std::int64_t x = 0; x <= rx; ++x) plot4(x, 0);
    for (std::int64_t y = 0; y <= ry; ++y) plot4(0, y);
    return;
  }
  Wide rx2 = Wide{rx} * rx, ry2 = Wide{ry} * ry;
  std::int64_t x = 0, y = ry;
  Wide px = 0, py = 2 * rx2 * y;
  // Region 1: the slope is shallower than -1; step x. Decision values are kept times four.
  Wide p = 4 * ry2 - 4 * rx2 * ry + rx2;
  plot4(x, y);
  while (px < py) {
    ++x;
    px += 2 * ry2;
    if (p < 0) {
      p += 4 * (ry2 + px);
    } else {
      --y;
      py -= 2 * rx2;
      p += 4 * (ry2 + px - py);
    }
    plot4(x, y);
  }
  // Region 2: step y. p = ry2 (x + 1/2)^2 + rx2 (y - 1)^2 - rx2 ry2, times four.
  p = ry2 * (2 * Wide{x} + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y > 0) {
    --y;
    py -= 2 * rx2;
    if (p > 0) {
      p += 4 * (rx2 - py);
    } else {
      ++x;
      px += 2 * ry2;
      p += 4 * (rx2 - py + px);
    }
    plot4(x, y);
  }
}

// A scan-line fill with an explicit stack of seeds: no recursion however large the region.
void Screen::Paint(int x, int y, int fill, int border) {
  pen.x = x;
  pen.y = y;
  auto& fb = Target();
  if (Clipped(x, y)) return;
  // A fill reaches as far as its borders: every waiting cell is drawn first.
  Settle(active_);
  Touch();
  std::uint8_t f = Colour(fill), b = Colour(border);
  if (fb.at(x, y) == b) return;
  std::size_t size = static_cast<std::size_t>(fb.width) * fb.height;
  if (fill_marks_.size() != size) {
    fill_marks_.assign(size, 0);
    fill_generation_ = 0;
  }
  if (++fill_generation_ == 0) {  // marks wrapped: start again from clean marks
    std::fill(fill_marks_.begin(), fill_marks_.end(), 0);
    fill_generation_ = 1;
  }
  const std::uint32_t gen = fill_generation_;
  int x1 = clip_x1_, x2 = std::min(clip_x2_, fb.width - 1);
  int y1 = clip_y1_, y2 = std::min(clip_y2_, fb.height - 1);
  auto open = [&](int px, int py) {
    std::size_t i = static_cast<std::size_t>(py) * fb.width + px;
    return fb.pixels[i] != b && fill_marks_[i] != gen;
  };
  std::vector<std::pair<int, int>> seeds;
  seeds.emplace_back(x, y);
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > x1 && open(left - 1, sy)) --left;
    while (right < x2 && open(right + 1, sy)) ++right;
    std::size_t row = static_cast<std::size_t>(sy) * fb.width;
    for (int i = left; i <= right; ++i) {
      fb.pixels[row + i] = f;
      fill_marks_[row + i] = gen;
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < y1 || ny > y2) continue;
      bool in_run = false;
      for (int i = left; i <= right; ++i) {
        bool o = open(i, ny);
        if (o && !in_run) seeds.emplace_back(i, ny);
        in_run = o;
      }
    }
  }
}

Image Screen::Capture(int x1, int y1, int x2, int y2) const {
  Image img;
  const auto& fb = pages_[active_];
  img.width = std::abs(x2 - x1) + 1;
  img.height = std::abs(y2 - y1) + 1;
  int xa = std::min(x1, x2), ya = std::min(y1, y2);
  SettleActive(xa, ya, std::max(x1, x2), std::max(y1, y2));
  img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.pixels[static_cast<std::size_t>(y) * img.width + x] =
          fb.Inside(xa + x, ya + y) ? fb.at(xa + x, ya + y) : 0;
  return img;
}

void Screen::PutImage(int x, int y, const Image& img, DrawOp op) {
  if (img.width <= 0 || img.height <= 0) return;
  SettleActive(x, y, x + img.width - 1, y + img.height - 1);
  Touch();
  auto& fb = Target();
  for (int j = 0; j < img.height; ++j)
    for (int i = 0; i < img.width; ++i) {
      if (Clipped(x + i, y + j)) continue;
      std::uint8_t v = img.pixels[static_cast<std::size_t>(j) * img.width + i];
      std::uint8_t& p = fb.at(x + i, y + j);
      p = op == DrawOp::kXor ? static_cast<std::uint8_t>(p ^ v) : v;
    }
}

}  // namespace kite::platform
