// FILE DOS: the operator's own shell in the terminal the station was started from; the
// station's screen comes back as it was when the shell is left.
#include "ui/cursor_station.h"
#include "ui/menus/operating_menus.h"
#include "ui/notices.h"
#include "ui/pages.h"

namespace kite::ui {

void DosShell(World& w) {
  auto* shell = w.dev.shell.get();
  std::string message = "No command shell in this session";
  Notice(w, NoticeArea::kPromptRow,
         "To return to KITE, be sure you are in KITE directory and type EXIT...", 14);
  w.screen().Present();
  if (!shell || !shell->Run(message)) {
    // Nothing ran: the screen is as it was, and the prompt row says why.
    Notice(w, NoticeArea::kPromptRow, message, 12);
    return;
  }
  if (!RedisplayPage(w)) RedrawMap(w);
}

}  // namespace kite::ui
