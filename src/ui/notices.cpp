// The notice areas: framed notices on the text layer.
#include "ui/notices.h"

#include <algorithm>
#include <cstring>

#include "station/basic.h"

namespace kite::station {

void FrameArea(World& w, int row, int col, int width, int colour) {
  w.screen().FrameCells(row, col, width, colour);
}

// Rows and columns count from 1. Only the two prompt areas move with PromptRow: at 25,
// kAbovePrompt is row 24. The prompt row is also the result for a value that matches no case.
NoticePlace PlaceOf(const World& w, NoticeArea area) {
  int prompt = w.display.PromptRow;
  switch (area) {
    case NoticeArea::kTopRight:
      return {1, 61, 20};
    case NoticeArea::kTopLine:
      return {1, 12, 43};
    case NoticeArea::kSecondRowRight:
      return {2, 54, 27};
    case NoticeArea::kUpperLeft:
      return {4, 2, 12};
    case NoticeArea::kAbovePrompt:
      return {prompt - 1, 1, 80};
    case NoticeArea::kPromptRow:
      break;
  }
  return {prompt, 1, 80};
}

void Notice(World& w, NoticeArea area, std::string_view text, int frame_colour, int text_colour) {
  Notice(w, PlaceOf(w, area), text, frame_colour, text_colour);
}

// While the station is quiet, nothing is drawn and what stood in the area stays. Otherwise the
// whole width is written, so a short text also wipes the rest of a longer one before it.
void Notice(World& w, NoticePlace p, std::string_view text, int frame_colour, int text_colour) {
  if (w.display.Quiet != 0) return;
  // The text cut or filled with blanks to the area's width.
  char cells[160];
  if (p.width <= static_cast<int>(sizeof cells)) {
    // A negative width is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    std::size_t width = static_cast<std::size_t>(std::max(p.width, 0));
    std::size_t n = std::min(text.size(), width);
    std::memcpy(cells, text.data(), n);
    std::memset(cells + n, ' ', width - n);
    w.screen().PrintAt(p.row, p.col, std::string_view(cells, width), text_colour);
  } else {
    std::string shown = Left(text, p.width);
    shown += Space(p.width - static_cast<int>(shown.size()));
    w.screen().PrintAt(p.row, p.col, shown, text_colour);
  }
  // A negative frame colour means no frame, as NextWeatherStation uses it to blank the top line.
  if (frame_colour >= 0) FrameArea(w, p.row, p.col, p.width, frame_colour);
}

}  // namespace kite::station

namespace kite::ui {

void NotAvailable(World& w, const std::string& name) {
  Notice(w, NoticeArea::kPromptRow, " not available yet: " + name, 14);
}

}  // namespace kite::ui
