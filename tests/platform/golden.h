#pragma once
// Golden images of small screen regions: text files with one line per pixel row and one
// character per pixel, the palette index in hexadecimal and "." for colour 0. Setting
// KITE_UPDATE_GOLDEN=1 rewrites the files from what is drawn (look at them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/screen.h"

namespace kite::platform::testing {

inline std::string RegionArt(const Screen& s, int x0, int y0, int w, int h) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      int c = s.PixelAt(x, y);
      out += c == 0 ? '.' : c < 0 ? ' ' : "0123456789abcdef"[c];
    }
    out += '\n';
  }
  return out;
}

inline std::string GoldenPath(const std::string& name) {
  return std::string(KITE_SOURCE_DIR) + "/tests/platform/golden/" + name + ".txt";
}

// Compares a region of the active page with its golden image.
inline ::testing::AssertionResult MatchesGolden(const Screen& s, const std::string& name, int x0,
                                                int y0, int w, int h) {
  std::string art = RegionArt(s, x0, y0, w, h);
  std::string path = GoldenPath(name);
  if (const char* u = std::getenv("KITE_UPDATE_GOLDEN"); u && *u == '1') {
    std::ofstream(path, std::ios::binary) << art;
    return ::testing::AssertionSuccess();
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) return ::testing::AssertionFailure() << "no golden image " << path << "\n" << art;
  std::stringstream want;
  want << f.rdbuf();
  if (want.str() == art) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "region differs from " << path << "\nwanted:\n"
                                       << want.str() << "drawn:\n"
                                       << art;
}

}  // namespace kite::platform::testing
