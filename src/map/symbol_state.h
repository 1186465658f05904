#pragma once
// What the symbol drawing keeps: the captured cursor pointer, the overlay glyphs read at
// start-up, the symbol-name list of the picker and the symbol chart's alternating offset.
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kite::map {

struct SymbolState {
  platform::Image PointerImage;            // the 9x7 cursor, drawn by exclusive-or
  std::vector<std::string> OverlayGlyphs;  // index = overlay value 0..36
  std::vector<std::string> SymbolNames;    // entry 0 is "//None"
  bool SymbolNamesLoaded = false;
  int ChartOffset = 0;  // 0 or 1, changes on each showing of the chart
};

}  // namespace kite::map
