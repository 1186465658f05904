// The traffic page (key T): the other stations' traffic heard, oldest first.
#include "receive/decode_state.h"
#include "station/basic.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/pages.h"

namespace kite::ui {
using namespace station;

void ShowTrafficPage(World& w) {
  auto& scr = w.screen();
  auto& d = w.display;
  OpenPage(w, "TRAF");
  auto& table = w.decode.TrafficTable;
  int entry = w.decode.TrafficIndex;
  int row = 1;
  for (int n = 1; n <= receive::MsgCapacity; ++n) {
    entry = entry >= receive::MsgCapacity ? 1 : entry + 1;
    std::string text = table[entry].Trimmed();
    if (text.empty()) text = Str(n);
    // With 25 rows the first 19 lines stay for 5 s before the rest replace them.
    if (d.PromptRow == 25 && n == 20) {
      w.screen().Present();
      w.clock().Sleep(5);
      for (int r = 1; r < d.PromptRow - 1; ++r) scr.ClearRow(r);
      row = 1;
    }
    if (row < d.PromptRow - 1) scr.PrintAt(row++, 1, text, 7);
  }
  Notice(w, NoticeArea::kAbovePrompt,
         " Hit F7 to see 43 lines.  Use MAPS-PLOTS-TRAFFIC command to plot QSO's", 13);
  DrawFooter(w, false, 13);
}

}  // namespace kite::ui
