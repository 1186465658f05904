// The VIEW page (key V): the last raw lines from the TNC, oldest first; lines heard while it
// stays open are added at its bottom by the receive step.
#include "station/basic.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/pages.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;

void ShowViewPage(World& w) {
  std::string answer = AskKey(w, "View PATHS or DATA");
  w.rx.ViewDataOnly = answer == "D";
  auto& scr = w.screen();
  auto& d = w.display;
  OpenPage(w, "VIEW");
  int prompt = d.PromptRow;
  // Thirteen lines, although the title says twelve: the buffer holds thirteen.
  auto& v = w.view;
  int row = prompt - 1 - ViewBuffer::kSlots;
  for (int k = 0; k < ViewBuffer::kSlots; ++k) {
    const std::string& line = v.line[(v.ViewIndex + k) % ViewBuffer::kSlots];
    scr.PrintAt(row++, 1, " " + Left(line, 79), 7);
  }
  Notice(w, NoticeArea::kAbovePrompt, " *** LAST 12 packets in VIEW BUFFER:", 12);
}

}  // namespace kite::ui
