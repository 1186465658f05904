#pragma once
// Framed notice areas on the text layer.
#include <string>

#include "core/world.h"

namespace kite::core {

// A frame in a colour around `width` cells of a text row from column `col`.
void FrameArea(World& w, int row, int col, int width, int colour);
// A frame around a whole text row.
inline void FrameRow(World& w, int row, int colour) { FrameArea(w, row, 1, 80, colour); }

}  // namespace kite::core
