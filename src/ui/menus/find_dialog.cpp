// OPERATIONS Find: a station or status line by the start of its call, the sender of a received
// message by its number, or a Maidenhead locator to centre the map on.
#include "map/view.h"
#include "receive/grid_square.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "ui/menus/operating_menus.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {
bool Locator(const std::string& x) {
  return x.size() >= 4 && station::IsDigit(x[2]) && station::IsDigit(x[3]);
}

// The last entry of a column whose first characters, in capitals, are x; -1 when none.
template <typename Column>
int LastMatch(const Column& lines, int count, const std::string& x) {
  int found = -1;
  for (int i = 1; i <= count; ++i)
    if (station::UCase(lines[i].Cols(1, x.size())) == x) found = i;
  return found;
}

// The first line of the page that holds `index`, and the row of that line on it.
int PageRow(World& w, int index, int& top) {
  int lines = w.pages.PageLines;
  top = static_cast<int>(station::Int(static_cast<double>(index) / lines)) * lines;
  return index - top + 5;
}
}  // namespace

Found FindDialog(World& w) {
  Found f;
  std::string x = AskText(w, "Enter CALL or Grid or Rcvd Msg #", "");
  if (x.size() == 1 && x[0] >= '1' && x[0] <= '9') {
    int n = x[0] - '0';
    x = station::RTrim(station::Left(w.msg.RxMsgTable[static_cast<std::size_t>(n)], 9));
  }
  if (x.empty()) {
    // Nothing to look for.
  } else if (Locator(x)) {
    // A four-character locator is completed to the sub-square near the middle of its square;
    // the own call spreads the point as it would spread a station's.
    receive::GridPosition g =
        receive::ParseGridSquare(w, "[" + x, 0, w.stations.record[0].Cols(1, 9));
    if (!g.position.empty()) {
      StationRecord r;
      r.Put(19, g.position, 18);
      map::CentreOnLocator(w, static_cast<float>(station::RecordLatitude(r)),
                           static_cast<float>(station::RecordLongitude(r)));
      f.result = FindResult::kLocator;
    }
  } else {
    auto& st = w.stations;
    auto& sl = w.status;
    int status = LastMatch(sl.line, sl.StatusCount, x);
    int station = LastMatch(st.record, st.StationCount, x);
    sl.CurrentStatus = status;
    st.CurrentStation = station;
    const std::string& mode = w.display.DisplayMode;
    if (!OnMap(w)) {
      bool positions = mode.rfind("PO", 0) == 0;
      if (station > 0 && (positions || status < 0)) {
        f.marker_row = PageRow(w, station, w.display.PageTop);
        f.result = mode == "POH"   ? FindResult::kHeardPage
                   : mode == "POD" ? FindResult::kPathPage
                                   : FindResult::kPositionsPage;
        f.index = station;
      } else if (status > 0) {
        f.marker_row = PageRow(w, status, sl.StatusPageTop);
        f.result = FindResult::kStatusPage;
        f.index = status;
      }
    } else if (station > 0) {
      f.result = FindResult::kHooked;
      f.index = station;
    } else if (status > 0) {
      f.result = FindResult::kStatusLine;
      f.index = status;
      int prompt = w.display.PromptRow;
      w.screen().PrintAt(prompt - 3, 1,
                         " CALL:  " + sl.line[status].Cols(1, 9) + station::Space(24), 15);
      Notice(w, NoticeArea::kAbovePrompt, " Bcn: " + sl.line[status].Cols(1, 74), 10);
    }
  }
  if (f.marker_row < 4 || f.marker_row > w.display.PromptRow - 2) f.marker_row = 4;
  if (f.result == FindResult::kNothing) {
    Notice(w, NoticeArea::kPromptRow, "STATION " + x + " NOT FOUND!", 12);
    AlertTone(w, 1);
  }
  return f;
}

}  // namespace kite::ui
