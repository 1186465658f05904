// The OPERATIONS menu: the alarm cleared, the terminals, the find, the track replay and the
// unproto path.
#include "transmit/report_schedule.h"
#include "ui/cursor_station.h"
#include "ui/menus/menu.h"
#include "ui/menus/operating_menus.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/pages.h"
#include "ui/path_entry.h"
#include "ui/settings_lines.h"
#include "ui/terminals.h"
#include "ui/track_replay.h"

namespace kite::ui {

namespace {
void ClearAlarm(World& w, const std::string&) {
  auto& st = w.stations;
  if (st.AlarmStation != -1) st.record[st.AlarmStation].SetAt(10, ' ');
  st.AlarmStation = -1;
}

void Comm(World& w, const std::string&) {
  Terminal(w);
  RedrawMap(w);
}

// The page of what was found, with the marker on its line; a station found on the map is
// hooked where the map stands; a locator centres the map.
void Find(World& w, const std::string&) {
  Found f = FindDialog(w);
  transmit::NoteMenuChoice(w, 'G');
  switch (f.result) {
    case FindResult::kStatusPage:
      ShowStatusPage(w);
      break;
    case FindResult::kHeardPage:
      ShowHeardPage(w);
      break;
    case FindResult::kPathPage:
      ShowPathPage(w);
      break;
    case FindResult::kPositionsPage:
      ShowPositionsPage(w);
      break;
    case FindResult::kHooked:
      w.stations.HookedStation = f.index;
      ShowCursorStation(w, f.index);
      return;
    case FindResult::kLocator:
      RedrawMap(w);
      return;
    default:
      return;
  }
  MarkRow(w, f.marker_row);
}

void PingMoved(World& w, const std::string&) {
  Notice(w, NoticeArea::kPromptRow, "Ping/Query now in XMT menu", 14);
}

const MenuEntry kOperations[] = {
    {"A", ClearAlarm},
    {"C", Comm},
    {"F", Find},
    {"PQ", PingMoved},
    {"R", [](World& w, const std::string&) { TrackReplay(w); }},
    {"U", [](World& w, const std::string&) { EnterPath(w); }},
};
}  // namespace

std::string OperationsMenu(World& w) {
  std::string key =
      RunMenu(w, "OPERATIONS:  ALARMSclear, COMM, Find, ReplayTrks, Unproto", kOperations);
  if (key != "F") ShowSettings(w);
  // What the find and the moved entries have to say stays up to be read.
  bool notice = key == "P" || key == "Q" || key == "R" ||
                (key == "F" &&
                 w.screen().RowText(w.display.PromptRow).find(" NOT FOUND!") != std::string::npos);
  if (!notice) w.screen().ClearRow(w.display.PromptRow);
  return key;
}

}  // namespace kite::ui
