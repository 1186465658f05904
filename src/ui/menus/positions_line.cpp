// The positions-line menu: Enter on a line of a positions page offers the commands for that
// station (CurrentStation, the line under the marker).
#include "station/basic.h"
#include "station/station_table.h"
#include "ui/cursor_station.h"
#include "ui/menus/menu.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/pages.h"
#include "ui/position_entry.h"
#include "ui/station_commands.h"

namespace kite::ui {
using namespace station;

namespace {

int Line(const World& w) { return w.stations.CurrentStation; }

void Home(World& w, const std::string&) { CentreMapOn(w, Line(w)); }

void Move(World& w, const std::string&) {
  int k = Line(w);
  RedrawMap(w);
  w.stations.HookedStation = k;
  ShowCursorStation(w, k);
}

// Both show the page they were chosen on again (the positions or the heard-per-hour page).
void Purge(World& w, const std::string&) {
  PurgeStations(w, Line(w));
  RedisplayPage(w);
}

void Delete(World& w, const std::string&) {
  DeleteStation(w, Line(w));
  RedisplayPage(w);
}

void Edit(World& w, const std::string&) {
  if (EnterPositionAtCursor(w)) MoveOrEditStation(w, Line(w), 'M');
}

// Uplinking makes the station an own object; uplinking an own object makes it a heard one again.
void Uplink(World& w, const std::string&) {
  auto& st = w.stations;
  int k = Line(w);
  auto& r = st.record[k];
  if (r.At(11) == '+') {
    r.SetAt(11, '*');
    return;
  }
  r.SetAt(11, '+');
  if (w.tx.UplinksOn != 0) {
    st.interval[k] = 8;
    st.nextTime[k] = w.Now();
  }
}

void ToggleMarker(World& w, const std::string& key) {
  auto& r = w.stations.record[Line(w)];
  r.SetAt(10, r.At(10) == key[0] ? ' ' : key[0]);
  w.stations.AlarmStation = -1;
}

const MenuEntry kPositionsLine[] = {
    {"H", Home},
    {"M", Move},
    {"P", Purge},
    {"D", Delete},
    {"E", Edit},
    {"U", Uplink},
    {"ASTRWI", ToggleMarker},
};

}  // namespace

void PositionsLineMenu(World& w) {
  auto& st = w.stations;
  int k = MarkedStation(w);
  if (k < 0 || k > st.StationCount) return;
  st.CurrentStation = k;
  ShowCursorStation(w, k);
  std::string key =
      RunMenu(w, "Alarm, Delete, Edit, HOME, Move, Purge, Radar, Special, Track, UPlink, WayPT",
              kPositionsLine);
  // The entries that left the page have shown what follows.
  if (key.size() == 1 && OneOf(key[0], "HMPD")) return;
  if (w.display.DisplayMode == "POS") {
    int row = k - w.display.PageTop + 6;
    if (row >= 6 && row <= w.display.PromptRow - 3) PositionsLine(w, k, row);
    ShowMarker(w);
  }
  w.screen().ClearRow(w.display.PromptRow);
}

}  // namespace kite::ui
