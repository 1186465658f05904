// The painter primitives over the active page.
#include <algorithm>
#include <cstdlib>

#include "platform/screen.h"

namespace kite::platform {

void Screen::Pixel(int x, int y, int colour, DrawOp op) {
  auto& fb = target();
  if (!fb.Inside(x, y)) return;
  if (op == DrawOp::kXor)
    fb.at(x, y) ^= static_cast<std::uint8_t>(colour & 15);
  else
    fb.at(x, y) = static_cast<std::uint8_t>(colour & 15);
}

int Screen::PixelAt(int x, int y) const {
  const auto& fb = pages_[active_];
  return fb.Inside(x, y) ? fb.at(x, y) : -1;
}

void Screen::Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int bit = 15;
  for (;;) {
    if (style & (1u << bit)) Pixel(x1, y1, colour);
    bit = (bit + 15) & 15;
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  auto& fb = target();
  int xa = std::max(0, std::min(x1, x2)), xb = std::min(fb.width - 1, std::max(x1, x2));
  int ya = std::max(0, std::min(y1, y2)), yb = std::min(fb.height - 1, std::max(y1, y2));
  for (int y = ya; y <= yb; ++y)
    std::fill(fb.pixels.begin() + y * fb.width + xa, fb.pixels.begin() + y * fb.width + xb + 1,
              static_cast<std::uint8_t>(colour & 15));
}

void Screen::Circle(int cx, int cy, int radius, int colour, double aspect) {
  (void)cx, (void)cy, (void)radius, (void)colour, (void)aspect;  // drawn by the graphics layer
}

void Screen::Paint(int x, int y, int fill, int border) {
  (void)x, (void)y, (void)fill, (void)border;  // drawn by the graphics layer
}

Image Screen::Capture(int x1, int y1, int x2, int y2) const {
  Image img;
  const auto& fb = pages_[active_];
  img.width = std::abs(x2 - x1) + 1;
  img.height = std::abs(y2 - y1) + 1;
  int xa = std::min(x1, x2), ya = std::min(y1, y2);
  img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.pixels[static_cast<std::size_t>(y) * img.width + x] =
          fb.Inside(xa + x, ya + y) ? fb.at(xa + x, ya + y) : 0;
  return img;
}

void Screen::PutImage(int x, int y, const Image& img, DrawOp op) {
  for (int j = 0; j < img.height; ++j)
    for (int i = 0; i < img.width; ++i)
      Pixel(x + i, y + j, img.pixels[static_cast<std::size_t>(j) * img.width + i], op);
}

}  // namespace kite::platform
