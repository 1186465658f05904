// PNG snapshots of the visible page in the exact palette colours.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/screen.h"

namespace kite::platform {

namespace {

struct PngJob {
  int width, height;
  std::vector<png_byte> pixels;  // one palette index a pixel, rows one after another
};

// All libpng work in one place; nothing here changes after setjmp.
bool WritePngFile(std::FILE* f, const PngJob* job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, job->width, job->height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color pal[16];
  for (int i = 0; i < 16; ++i) {
    pal[i].red = static_cast<png_byte>(kPalette[i] >> 16);
    pal[i].green = static_cast<png_byte>(kPalette[i] >> 8);
    pal[i].blue = static_cast<png_byte>(kPalette[i]);
  }
  png_set_PLTE(png, info, pal, 16);
  png_write_info(png, info);
  for (int y = 0; y < job->height; ++y)
    png_write_row(png, job->pixels.data() + static_cast<std::size_t>(y) * job->width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool Screen::WritePng(const std::string& path, bool four_three) const {
  const Framebuffer& fb = visible();
  PngJob job;
  job.width = fb.width;
  job.height = four_three ? 480 : fb.height;
  job.pixels.resize(static_cast<std::size_t>(job.width) * job.height);
  for (int y = 0; y < job.height; ++y) {
    // The 4:3 form repeats source lines nearest-neighbour, as the monitor stretched them.
    int sy = four_three ? y * fb.height / job.height : y;
    for (int x = 0; x < fb.width; ++x)
      job.pixels[static_cast<std::size_t>(y) * job.width + x] = fb.at(x, sy);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = WritePngFile(f, &job);
  return std::fclose(f) == 0 && ok;
}

}  // namespace kite::platform
