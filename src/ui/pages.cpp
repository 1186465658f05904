// The live line of an open page: a changed station or status shown where the operator sees it.
#include "ui/pages.h"

#include "station/basic.h"
#include "ui/notices.h"

namespace kite::station {

void LiveLineRefresh(World& w, const std::string& kind) {
  if (w.display.Quiet != 0) return;
  bool pos = kind == " Pos";
  int colour = pos ? 11 : 10;
  const std::string page = pos ? "POS" : "LSL";
  int index = pos ? w.stations.CurrentStation : w.status.CurrentStatus;
  if (index < 0) return;
  std::string line = pos ? w.stations.record[index].Text() : w.status.line[index].Text();
  auto& d = w.display;
  if (d.DisplayMode == page) {
    int first = pos ? d.PageTop : w.status.StatusPageTop;
    int r = index - first + 6;
    int message_rows = w.msg.TxMsgCount + w.msg.RxMsgCount;
    if (r > 0 && r < d.PromptRow - 2 && r < d.PromptRow - 1 - message_rows)
      w.screen().PrintAt(r, 1, Left(line, 80), colour);
    return;
  }
  if (d.DisplayMode == "VIEW") {
    FrameRow(w, d.PromptRow, colour);
    return;
  }
  Notice(w, NoticeArea::kAbovePrompt, kind + ":" + Left(line, 74), colour, colour);
}

}  // namespace kite::station
