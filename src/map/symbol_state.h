#pragma once
// What the symbol drawing keeps: the captured cursor pointer, the overlay glyphs read at
// start-up, the symbol-name list of the picker and the symbol chart's alternating offset.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/screen.h"

namespace kite::map {

// The pixels one figure sets, as runs of one colour along a row, relative to its centre,
// packed for copying.
struct SymbolSprite {
  using Run = platform::PixelRun;
  platform::PackedRuns pixels;
};

struct SymbolState {
  std::vector<std::string> OverlayGlyphs;  // index = overlay value 0..36
  std::vector<std::string> SymbolNames;    // entry 0 is "//None"
  bool SymbolNamesLoaded = false;
  int ChartOffset = 0;  // 0 or 1, changes on each showing of the chart
  // Figures already drawn, by symbol, colour, turn and screen height, and the scratch page
  // they are drawn on.
  std::unordered_map<std::uint64_t, SymbolSprite> Sprites;
  std::unique_ptr<platform::Screen> SpriteCanvas;
};

}  // namespace kite::map
