// Which page is in view, its paging and marker keys, and the refresh of a changed line.
#include "ui/pages.h"

#include <algorithm>
#include <cstring>

#include "platform/keyboard.h"
#include "station/basic.h"
#include "ui/notices.h"
#include "ui/page_frame.h"

namespace kite::station {

void LiveLineRefresh(World& w, std::string_view kind) {
  if (w.display.Quiet != 0) return;
  bool pos = kind == " Pos";
  int colour = pos ? 11 : 10;
  const std::string_view page = pos ? "POS" : "LSL";
  int index = pos ? w.stations.CurrentStation : w.status.CurrentStatus;
  if (index < 0) return;
  std::string_view line = pos ? w.stations.record[index].View() : w.status.line[index].View();
  auto& d = w.display;
  if (d.DisplayMode == page) {
    int first = pos ? d.PageTop : w.status.StatusPageTop;
    // The same mapping the page was printed with: at a top of 16, index 20 is on row 10. A line
    // that would reach the message rows or the bottom of the page is not drawn, and no notice
    // replaces it.
    int r = index - first + 6;
    int message_rows = w.msg.TxMsgCount + w.msg.RxMsgCount;
    if (r > 0 && r < d.PromptRow - 2 && r < d.PromptRow - 1 - message_rows)
      w.screen().PrintAt(r, 1, LeftView(line, 80), colour);
    return;
  }
  if (d.DisplayMode == "VIEW") {
    FrameRow(w, d.PromptRow, colour);
    return;
  }
  // The kind, a colon and the start of the line, put together on the stack.
  char text[160];
  // Keeping back 75 bytes leaves room for the colon and 74 characters of the line, so a kind is
  // cut at 85 and the buffer is at most exactly full.
  std::size_t n = std::min(kind.size(), sizeof text - 75);
  std::memcpy(text, kind.data(), n);
  text[n++] = ':';
  std::string_view start = LeftView(line, 74);
  std::memcpy(text + n, start.data(), start.size());
  n += start.size();
  Notice(w, NoticeArea::kAbovePrompt, std::string_view(text, n), colour, colour);
}

}  // namespace kite::station

namespace kite::ui {
using namespace station;

int MarkedStation(const World& w) {
  if (w.display.DisplayMode != "POH") return MarkedIndex(w, w.display.PageTop);
  int row = MarkedRow(w);
  // Heard-page rows can't be computed from the top, since a search skips stations and the queries
  // line takes a row; ShowHeardPage notes the station of each row instead. A row without a station
  // holds -1, so callers have to test for a negative result, not just for -2.
  return row < 0 ? -2 : w.pages.HeardRowStation[static_cast<std::size_t>(row)];
}

// For POS-J this continues rather than repeats: ShowSelectedPage starts at JustResume, so another
// call shows the next stretch of stations.
bool RedisplayPage(World& w) {
  const std::string& m = w.display.DisplayMode;
  if (m == "POS")
    ShowPositionsPage(w);
  else if (m == "POS-J")
    ShowSelectedPage(w);
  else if (m == "LSL")
    ShowStatusPage(w);
  else if (m == "ALL")
    ShowLogPage(w);
  else if (m == "POD")
    ShowPathPage(w);
  else if (m == "POH")
    ShowHeardPage(w);
  else if (m == "TRAF")
    ShowTrafficPage(w);
  else if (m == "DX")
    ShowDxPage(w);
  else
    return false;
  return true;
}

bool PageKey(World& w, const std::string& key) {
  const std::string& mode = w.display.DisplayMode;
  // The keys handled here arrive as two characters, a zero and then the scan code.
  if (!IsListPage(mode) || key.size() != 2 || key[0] != '\0') return false;
  namespace sc = platform::scan;
  int scan = static_cast<unsigned char>(key[1]);
  int turn = 0;
  if (scan == sc::kPgDn) {
    turn = 1;
  } else if (scan == sc::kPgUp) {
    turn = -1;
  } else if (!HasMarker(mode)) {
    return false;
  } else if (scan == sc::kDown || scan == sc::kUp) {
    // A nonzero answer means the marker met an edge, and the arrow then turns the page just as
    // PgUp or PgDn would.
    turn = MoveMarker(w, scan == sc::kDown ? 1 : -1);
  } else if (scan == sc::kLeft || scan == sc::kRight) {
    turn = MoveMarker(w, 0);
  } else {
    return false;
  }
  if (turn != 0) {
    // The selected-stations page goes on from where it stopped; the others page by their top.
    if (mode != "POS-J") PageTopOf(w) += turn * w.pages.PageLines;
    RedisplayPage(w);
  }
  return true;
}

}  // namespace kite::ui
