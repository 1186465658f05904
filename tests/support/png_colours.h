#pragma once
// The palette colours of a PNG snapshot, counted, for tests that look for what a screen shows.
#include <png.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kite::testing {

// How many pixels of each palette colour the picture holds (empty when it cannot be read).
inline std::map<int, int> ColourCounts(const std::string& path) {
  std::map<int, int> counts;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return counts;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return counts;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    std::uint32_t c = (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    for (int k = 0; k < 16; ++k)
      if (platform::kPalette[k] == c) ++counts[k];
  }
  return counts;
}

}  // namespace kite::testing
