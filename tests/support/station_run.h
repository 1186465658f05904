#pragma once
// A whole headless run of the station: a configured station in a temporary tree, a replay on
// its TNC port, a key script, and the screen it ended on as text rows and as the picture.
#include <png.h>

#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "persist/temp_tree.h"
#include "platform/screen.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace kite::testing {

// The stations of the page tests, heard from 8 s after the port opens.
inline std::string PagesReplay() {
  return std::string(KITE_SOURCE_DIR) + "/tests/ui/fixtures/pages_replay.txt";
}

struct ScreenRun {
  std::vector<std::string> rows;   // the text rows, trailing blanks removed
  std::vector<unsigned char> rgb;  // the snapshot, 640x350
  int status = -1;
  // The palette index of a pixel, -1 when it is none of the sixteen.
  int ColourAt(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 3;
    std::uint32_t c = (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
    for (int k = 0; k < 16; ++k)
      if (platform::kPalette[k] == c) return k;
    return -1;
  }
  // The colours the characters of cells col..col+n-1 of a text row are drawn in (43 rows).
  std::set<int> InkOf(int row, int col, int n) const {
    std::set<int> inks;
    for (int y = (row - 1) * 8; y < row * 8; ++y)
      for (int x = (col - 1) * 8; x < (col - 1 + n) * 8; ++x)
        if (int c = ColourAt(x, y); c != 0) inks.insert(c);
    return inks;
  }
  // The pixels of a colour (any but black when -1) in a rectangle (inclusive corners).
  int Count(int x1, int y1, int x2, int y2, int colour = -1) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        int c = ColourAt(x, y);
        n += colour < 0 ? c != 0 : c == colour;
      }
    return n;
  }
  // The text row (1-based), empty past the end.
  std::string Row(int row) const {
    return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
  }
};

inline bool ReadScreenPng(const std::string& file, std::vector<unsigned char>& rgb) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(img));
  return png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr) && img.width == 640 &&
         img.height == 350;
}

struct StationRunSetup {
  std::string own = "N0CALL    @141000z3900.00N/07700.00W-";  // the own record
  std::string replay = PagesReplay();  // what the TNC port delivers; empty: nothing at all
  double exit_after = 40;
  std::function<void(TempTree&)> prepare;         // changes to the tree before the run
  std::function<void(station::World&)> settings;  // changes to the configuration written
};

// Runs the station (--clock 2024-05-14T10:00:00) with the keys given and returns the screen it
// ended on.
inline ScreenRun RunStation(const std::string& keys, const StationRunSetup& s = {}) {
  TempTree tree;
  WriteStationConfig(tree.root(), s.own, 0, s.settings);
  tree.Write("keys.txt", keys);
  std::string replay = s.replay;
  if (replay.empty()) {
    tree.Write("quiet.txt", "~ a port that hears nothing\n");
    replay = tree.path("quiet.txt");
  }
  if (s.prepare) s.prepare(tree);
  ScreenRun run;
  run.status = Run({KITE_BINARY, "--headless", "--data", tree.root(), "--clock",
                    "2024-05-14T10:00:00", "--tnc", "file:" + replay, "--keys",
                    tree.path("keys.txt"), "--exit-after", std::to_string(s.exit_after),
                    "--dump-screen", tree.path("out.txt"), "--snapshot", tree.path("out.png")});
  std::istringstream dump(ReadFile(tree.path("out.txt")));
  for (std::string line; std::getline(dump, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    run.rows.push_back(line);
  }
  if (!ReadScreenPng(tree.path("out.png"), run.rgb)) run.rgb.clear();
  return run;
}

}  // namespace kite::testing
