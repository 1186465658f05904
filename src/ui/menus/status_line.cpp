// The status-line menu: Enter on a line of the status page offers the commands for the station
// that sent it (CurrentStatus, the line under the marker).
#include "station/basic.h"
#include "station/station_table.h"
#include "ui/cursor_station.h"
#include "ui/menus/menu.h"
#include "ui/message_entry.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/pages.h"

namespace kite::ui {
using namespace station;

namespace {

std::string Call(const World& w) { return w.status.line[w.status.CurrentStatus].Cols(1, 9); }
// The station of the status line, -1 when it is not in the station table.
int StationOf(const World& w) { return StationIndex(w, Call(w)); }

void Send(World& w, const std::string&) {
  if (StationOf(w) >= 0) SendMessageTo(w, Call(w));
}

void Delete(World& w, const std::string&) {
  DeleteStatus(w, w.status.CurrentStatus);
  ShowStatusPage(w);
}

void Home(World& w, const std::string&) {
  if (int k = StationOf(w); k >= 0) CentreMapOn(w, k);
}

void AllPackets(World& w, const std::string&) { ShowLogPageFor(w, Call(w)); }

void CreatePosit(World& w, const std::string&) {
  if (int k = StationOf(w); k >= 0) {
    CentreMapOn(w, k);
    return;
  }
  AddStation(w, Call(w));
  int added = w.stations.CurrentStation;
  RedrawMap(w);
  w.stations.HookedStation = added;
  ShowCursorStation(w, added);
}

const MenuEntry kStatusLine[] = {
    {"S", Send}, {"D", Delete}, {"H", Home}, {"A", AllPackets}, {"C", CreatePosit},
};

}  // namespace

void StatusLineMenu(World& w) {
  auto& status = w.status;
  int s = MarkedIndex(w, status.StatusPageTop);
  if (s < 0 || s > status.StatusCount) return;
  status.CurrentStatus = s;
  if (int k = StationOf(w); k >= 0) ShowCursorStation(w, k);
  status.CurrentStatus = s;  // showing the station looked its status line up again
  RunMenu(w, "L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send",
          kStatusLine);
}

}  // namespace kite::ui
