/*
 * Compares a screen with a stored picture by taking both through files: the screen is written to a
 * temporary PNG, then that file and the golden one pass through the same decoder into packed RGB
 * bytes. Dimensions are compared before pixels, so one index serves both buffers. A mismatch
 * yields a failed assertion with the pixel count and first position, not an exception.
 */
#pragma once
// Golden snapshots of the whole screen as PNG files under tests/map/golden/: the screen is
// written as the program writes its snapshot, decoded again and compared pixel by pixel.
// KITE_UPDATE_GOLDEN=1 rewrites the golden file from what was drawn (look at it before
// committing).
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kite::testing {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // Stays false until the whole decode succeeds; width, height and rgb may already be filled in
  // when it is false, so test this first.
  bool ok = false;
};

inline RgbImage ReadPngRgb(const std::string& path) {
  RgbImage d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
  // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: three
  // bytes per pixel, rows without padding.
  image.format = PNG_FORMAT_RGB;
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  d.rgb.resize(PNG_IMAGE_SIZE(image));
  d.ok = png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr) != 0;
  return d;
}

inline std::filesystem::path GoldenPng(const std::string& name) {
  return std::filesystem::path(KITE_SOURCE_DIR) / "tests" / "map" / "golden" / (name + ".png");
}

inline ::testing::AssertionResult MatchesGoldenPng(const platform::Screen& screen,
                                                   const std::string& name) {
  // The process id keeps test processes running at once from overwriting each other's picture. The
  // file is removed on success but kept after a mismatch, where the message gives its path.
  auto drawn = std::filesystem::temp_directory_path() /
               ("kite-golden-" + std::to_string(getpid()) + "-" + name + ".png");
  if (!screen.WritePng(drawn.string()))
    return ::testing::AssertionFailure() << "cannot write " << drawn;
  auto golden = GoldenPng(name);
  if (const char* u = std::getenv("KITE_UPDATE_GOLDEN"); u && *u == '1') {
    std::filesystem::copy_file(drawn, golden, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(drawn);
    return ::testing::AssertionSuccess();
  }
  RgbImage want = ReadPngRgb(golden.string()), got = ReadPngRgb(drawn.string());
  if (!want.ok) return ::testing::AssertionFailure() << "no golden image " << golden;
  if (!got.ok) return ::testing::AssertionFailure() << "cannot decode " << drawn;
  if (want.width != got.width || want.height != got.height)
    return ::testing::AssertionFailure() << "size differs from " << golden;
  int differing = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x) {
      // Widening y first keeps the product out of int arithmetic. At width 640, x 5, y 2 gives
      // (1280 + 5) * 3 = 3855.
      std::size_t i = (static_cast<std::size_t>(y) * got.width + x) * 3;
      if (want.rgb[i] != got.rgb[i] || want.rgb[i + 1] != got.rgb[i + 1] ||
          want.rgb[i + 2] != got.rgb[i + 2]) {
        if (differing++ == 0) first_x = x, first_y = y;
      }
    }
  if (differing == 0) {
    std::filesystem::remove(drawn);
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << golden << ", the first at " << first_x << ","
         << first_y << "; drawn: " << drawn;
}

}  // namespace kite::testing
