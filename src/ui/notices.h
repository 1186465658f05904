#pragma once
// Framed notice areas on the text layer. Each notice is padded or cut to its area's width and
// framed in the colour its caller gives; nothing is shown while the station is quiet.
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;

// A frame in a colour around `width` cells of a text row from column `col`.
void FrameArea(World& w, int row, int col, int width, int colour);
// A frame around a whole text row.
inline void FrameRow(World& w, int row, int colour) { FrameArea(w, row, 1, 80, colour); }

enum class NoticeArea {
  kTopRight,        // row 1, column 61, 20 wide
  kTopLine,         // row 1, column 12, 43 wide (framed only when a colour is given)
  kSecondRowRight,  // row 2, column 54, 27 wide
  kUpperLeft,       // row 4, column 2, 12 wide
  kAbovePrompt,     // the row above the prompt row, 80 wide
  kPromptRow,       // the prompt row, 80 wide
};

struct NoticePlace {
  int row, col, width;
};
// Where an area stands on the current screen.
NoticePlace PlaceOf(const World& w, NoticeArea area);

// Shows a notice in an area framed in `frame_colour` (no frame when it is negative); the text
// is written in `text_colour`.
void Notice(World& w, NoticeArea area, const std::string& text, int frame_colour,
            int text_colour = 15);
// The same at a place of the caller's (the status box, whose width follows its text).
void Notice(World& w, NoticePlace place, const std::string& text, int frame_colour,
            int text_colour = 15);

}  // namespace kite::ui
