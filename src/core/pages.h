#pragma once
#include <string>

#include "core/world.h"

namespace kite::core {
// Refreshes the line of a changed station or status on an open page (" Pos", " Bcn").
void LiveLineRefresh(World& w, const std::string& kind);
// A notice area: the text padded or cut to the width at a row and column, framed in a colour
// (no frame for colour < 0); nothing while the screen dozes.
void ShowNotice(World& w, int row, int col, int width, const std::string& text, int colour);
}  // namespace kite::core
