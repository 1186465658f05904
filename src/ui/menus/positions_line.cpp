// The positions-line menu: Enter on a line of a positions page offers the commands for that
// station.
#include "platform/keyboard.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "ui/cursor_station.h"
#include "ui/menus/pending.h"
#include "ui/page_frame.h"
#include "ui/pages.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;

void PositionsLineMenu(World& w) {
  auto& st = w.stations;
  int k = MarkedIndex(w, w.display.PageTop);
  if (k < 0 || k > st.StationCount) return;
  st.CurrentStation = k;
  ShowCursorStation(w, k);
  std::string key =
      AskKey(w, "Alarm, Delete, Edit, HOME, Move, Purge, Radar, Special, Track, UPlink, WayPT");
  auto& r = st.record[k];
  bool home = key == platform::ExtendedKey(platform::scan::kHome);
  if (key == "H" || home) {
    CentreMapOn(w, k);
    return;
  }
  if (key == "M") {
    RedrawMap(w);
    st.HookedStation = k;
    ShowCursorStation(w, k);
    return;
  }
  if (key == "P") {
    PurgeStations(w, k);
    ShowPositionsPage(w);
    return;
  }
  if (key == "D") {
    KillStation(w, k);
    ShowPositionsPage(w);
    return;
  }
  if (key == "E") {
    if (EnterPosition(w)) MoveOrEditStation(w, k, 'M');
  } else if (key == "U") {
    if (r.At(11) == '+') {
      r.SetAt(11, '*');
    } else {
      r.SetAt(11, '+');
      if (w.settings.XmtEnable != 0) {
        st.interval[k] = 8;
        st.nextTime[k] = w.Now();
      }
    }
  } else if (key.size() == 1 && OneOf(key[0], "ASTRWI")) {
    r.SetAt(10, r.At(10) == key[0] ? ' ' : key[0]);
    st.AlarmStation = -1;
  }
  if (w.display.DisplayMode == "POS") {
    int row = k - w.display.PageTop + 6;
    if (row >= 6 && row <= w.display.PromptRow - 3) PositionsLine(w, k, row);
    ShowMarker(w);
  }
  w.screen().ClearRow(w.display.PromptRow);
}

}  // namespace kite::ui
