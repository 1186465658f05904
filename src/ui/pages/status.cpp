// The status page (LIST Status): the last status text of every station, received in local time.
#include "station/basic.h"
#include "ui/page_frame.h"
#include "ui/pages.h"

namespace kite::ui {
using namespace station;

void ShowStatusPage(World& w) {
  DrawPageFrame(w, {"LSL", 2, 2, " STATUS PACKET (RECEIVED is LOCAL time.  z is UTC)"});
  auto& scr = w.screen();
  scr.PrintAt(4, 1, "CALL/NAME RECVED @" + w.time.ZuluStamp + "STATUS TEXT ", 15);
  scr.PrintAt(
      5, 1, "--------- ------ ---------------------------------------------------------------", 15);
  PageSpan span = PageRange(w, w.status.StatusPageTop, w.status.StatusCount);
  int row = 6;
  for (int i = span.first; i <= span.last; ++i) scr.PrintAt(row++, 1, w.status.line[i].Text(), 7);
  // One blank line after the last status line.
  if (row < w.display.PromptRow - 2) scr.ClearRow(row);
  DrawFooter(w, true, 2);
}

}  // namespace kite::ui
