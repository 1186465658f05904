// The DX and resource list (LIST DX or Resources): the own resource line and the last spots.
#include "receive/decode_state.h"
#include "station/basic.h"
#include "ui/page_frame.h"
#include "ui/pages.h"

namespace kite::ui {
using namespace station;

void ShowDxPage(World& w) {
  DrawPageFrame(w, {"DX", 5, 5, " KITE Resources  or  DX spots"});
  auto& scr = w.screen();
  for (int i = 1; i <= 9; ++i) scr.PrintAt(5 + i, 1, w.decode.DxTable[i].Trimmed(), 7);
  DrawFooter(w, false, 5);
}

}  // namespace kite::ui
