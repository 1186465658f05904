// The status-line menu: Enter on a line of the status page offers the commands for the station
// that sent it.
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

void StatusLineMenu(World& w) {
  auto& status = w.status;
  int s = MarkedIndex(w, status.StatusPageTop);
  if (s < 0 || s > status.StatusCount) return;
  status.CurrentStatus = s;
  std::string call = status.line[s].Cols(1, 9);
  int k = StationIndex(w, call);
  if (k >= 0) ShowCursorStation(w, k);
  std::string key =
      AskKey(w, "L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send");
  bool home = key == platform::ExtendedKey(platform::scan::kHome);
  if (key == "S") {
    if (k >= 0) SendMessageTo(w, call);
  } else if (key == "D") {
    DeleteStatus(w, s);
    ShowStatusPage(w);
  } else if (key == "H" || home) {
    if (k >= 0) CentreMapOn(w, k);
  } else if (key == "A") {
    ShowLogPageFor(w, call);
  } else if (key == "C") {
    if (k >= 0) {
      CentreMapOn(w, k);
    } else {
      AddStation(w, call);
      int added = w.stations.CurrentStation;
      RedrawMap(w);
      w.stations.HookedStation = added;
      ShowCursorStation(w, added);
    }
  }
}

}  // namespace kite::ui
