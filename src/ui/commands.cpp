// What each command key does, in the order the key dispatcher tries the tables.
#include "ui/commands.h"

#include "map/map_draw.h"
#include "map/map_files.h"
#include "map/map_lists.h"
#include "map/plot.h"
#include "map/view.h"
#include "platform/keyboard.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "tnc/send_packet.h"
#include "ui/cursor_station.h"
#include "ui/menus/help_menu.h"
#include "ui/menus/just_menu.h"
#include "ui/menus/maps.h"
#include "ui/menus/menus.h"
#include "ui/menus/operating_menus.h"
#include "ui/menus/wx_menu.h"
#include "ui/message_entry.h"
#include "ui/message_window.h"
#include "ui/notices.h"
#include "ui/object_entry.h"
#include "ui/page_frame.h"
#include "ui/pages.h"
#include "ui/path_entry.h"
#include "ui/prompts.h"
#include "ui/settings_lines.h"
#include "ui/station_commands.h"
#include "ui/text_viewer.h"

namespace kite::ui {
using namespace station;
namespace sc = platform::scan;

namespace {

constexpr int Ext(int scan) { return kExtended + scan; }

// --- the map's navigation keys ---
// Each zoom key weighs the regional map list of the cursor's place before the redraw shows
// the hint; the hint of an earlier key does not outlive the next one.
void Zoom(World& w, float factor) {
  w.maps.RegionHint.clear();
  map::RegionalHint(w);
  map::ZoomView(w, factor);
}
void ZoomOut(World& w) { Zoom(w, 2); }
void ZoomIn(World& w) { Zoom(w, 0.5f); }
void ZoomOutFar(World& w) { Zoom(w, 8); }
void ZoomInFar(World& w) { Zoom(w, 0.125f); }
void Recentre(World& w) { Zoom(w, 1); }

// --- extended keys ---
// The arrow keys move the map cursor five pixels' worth of degrees.
// Off the map (a page without a selection marker) they move nothing.
void NudgeCursor(World& w, float dlat, float dlon) {
  auto& m = w.map;
  float unit = m.PixelsPerDegree * w.display.AspectY;
  if (unit <= 0 || !OnMap(w)) return;
  m.CursorLat += dlat * 5 / unit;
  m.CursorLon += dlon * 5 / unit;
  map::MoveCursor(w);
}
void CursorEast(World& w) { NudgeCursor(w, 0, -1); }
void CursorWest(World& w) { NudgeCursor(w, 0, 1); }
void CursorNorth(World& w) { NudgeCursor(w, 1, 0); }
void CursorSouth(World& w) { NudgeCursor(w, -1, 0); }

void HomeView(World& w) {
  auto& m = w.map;
  if (m.HomeRange > 0) {
    m.CenterLat = m.HomeLat;
    m.CenterLon = m.HomeLon;
    m.ViewRange = m.HomeRange;
    m.DetailRange = m.HomeRange;
  }
  m.CursorLat = m.CenterLat;
  m.CursorLon = m.CenterLon;
  RedrawMap(w);
}

void AltE(World& w) {
  if (w.display.DisplayMode != "BLTN") return;
  ResetBulletinSelection(w);
  ShowBulletinPage(w);
}

void ClearHeardDirect(World& w) {
  for (int i = 0; i <= w.stations.StationCount; ++i)
    if (w.stations.path[i].At(1) == '*') w.stations.path[i].SetAt(1, ' ');
  ShowPathPage(w);
}

void F1Help(World& w) {
  HelpMenu(w);
  if (w.display.DisplayMode == "CD") map::LoadMap(w, "CD.MAP");
}

void SendMessageKey(World& w) { SendMessageTo(w, {}); }

void ToggleQrt(World& w) {
  auto& qrt = w.localGps.OwnQrt;
  qrt = qrt != 0 ? 0 : -1;
  ShowSettings(w);
}

// 43 text rows with 8-pixel cells, or 25 with 14-pixel cells.
void ToggleTextRows(World& w) {
  auto& d = w.display;
  int rows = d.PromptRow == 43 ? 25 : 43;
  try {
    w.screen().SetTextRows(rows);
  } catch (const std::exception&) {
    return;
  }
  d.PromptRow = rows;
  d.TextRows = rows;
  d.CellHeight = w.screen().cell_height();
  SetPageLines(w);
  std::string page = w.pages.LastPage;
  if (IsListPage(page) || page == "TRAF" || page == "DX") {
    d.DisplayMode = page;
    RedisplayPage(w);
  } else {
    RedrawMap(w);
  }
}

void ForgetGpsFix(World& w) { w.localGps.LastGpsFixTime = 0; }
// The map the list gives for the cursor's place, drawn over the view as it stands; nothing is
// drawn again when that is the map already shown (or a locked one).
void SelectMapForCursor(World& w) {
  auto& v = w.map;
  auto& m = w.maps;
  int shown = m.CurrentMap;
  float lat = v.CenterLat, lon = v.CenterLon;
  v.CenterLat = v.CursorLat;
  v.CenterLon = v.CursorLon;
  map::ChooseMap(w);
  v.CenterLat = lat;
  v.CenterLon = lon;
  if (m.CurrentMap == shown) return;
  m.KeepChoice = true;
  RedrawMap(w);
}

void Doze(World& w) {
  auto& d = w.display;
  if (d.Quiet != 0) {
    RedrawMap(w);
    return;
  }
  d.Quiet = -1;
  w.screen().Clear();
  d.DisplayMode = "DOZ";
}

// --- single keys ---
void Controls(World& w) {
  std::string r = ControlsMenu(w);
  if (r == "D" || r == "F") map::PlotAllStations(w);
  if (r == "P") ShowPositionsPage(w);
}

// The last station marked "T" (tracked), the own station when none.
void GoToTracked(World& w) {
  int k = 0;
  for (int i = w.stations.StationCount; i > 0; --i)
    if (w.stations.record[i].At(10) == 'T') {
      k = i;
      break;
    }
  if (!OnMap(w) && w.map.ViewRange > 32) {
    w.map.ViewRange = 32;
    w.map.DetailRange = 32;
  }
  CentreMapOn(w, k);
}

void Input(World& w) {
  if (w.settings.Locked == 0) InputMenu(w);
}

void Just(World& w) {
  std::string groups = JustMenu(w);
  if (groups.empty()) return;
  if (groups != w.pages.JustGroups) w.pages.JustResume = 0;
  w.pages.JustGroups = groups;
  if (w.display.DisplayMode.rfind("PO", 0) == 0)
    ShowSelectedPage(w);
  else
    RedrawMap(w);
}

void KillMessage(World& w) {
  if (MessageWindowShown(w) && w.settings.Locked == 0) KillOldestMessage(w);
}

void NextWeather(World& w) {
  if (w.display.DisplayMode == "BLTN" || MessageWindowShown(w)) return;
  NextWeatherStation(w);
}

void Operations(World& w) { OperationsMenu(w); }

void Maps(World& w) { MapAction(w, MapsMenu(w)); }

void OldQuit(World& w) { Notice(w, NoticeArea::kPromptRow, "Use new FILE-QUIT command", 14); }

void Unproto(World& w) {
  w.display.DisplayMode = "VIA";
  ShowTextFile(w, "UNPROTO2.sys");
  ui::EnterPath(w);
}

void Weather(World& w) {
  if (WxMenu(w)) RedrawMap(w);
}

// The place labels off, or back on in the colour they had.
void ToggleMapLabels(World& w) {
  auto& m = w.maps;
  if (m.LabelColor != 0) {
    m.LabelColorKept = m.LabelColor;
    m.LabelColor = 0;
  } else {
    m.LabelColor = m.LabelColorKept != 0 ? m.LabelColorKept : 1;
  }
}

void Labels(World& w) {
  ToggleMapLabels(w);
  RedrawMap(w);
}

// "+" and "-" step through every station, the others skip those off the map.
void Cycle(World& w, int direction, bool skip_off_map) {
  auto& st = w.stations;
  int& i = w.map.CycleIndex;
  if (i > st.StationCount) i = st.StationCount;  // the table may have shrunk since
  bool on_map = false;
  if (skip_off_map) {
    on_map = map::StepStation(w, direction);
  } else {
    i += direction;
    if (i > st.StationCount) i = 0;
    if (i < 0) i = st.StationCount;
    on_map = StationOnMap(w, i);
  }
  ShowCursorStation(w, i);
  if (!on_map)
    Notice(w, NoticeArea::kPromptRow,
           " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ", 14);
}
void NextStation(World& w) { Cycle(w, 1, false); }
void PreviousStation(World& w) { Cycle(w, -1, false); }
void NextOnMap(World& w) { Cycle(w, 1, true); }
void PreviousOnMap(World& w) { Cycle(w, -1, true); }

// "]" and "[" halve and double the detail range, not the view: smaller maps' borders and more
// place labels, or larger ones and fewer. Halving only adds to the map in view; doubling takes
// labels away, so it redraws the whole map unless the borders display is on. Off the map, or
// in the perspective view (where the detail range is the altitude scale), the map is redrawn.
void DetailRangeKey(World& w, float factor, bool adds) {
  w.map.DetailRange *= factor;
  if (OnMap(w) && !w.map.PerspectiveView && adds)
    map::DrawBordersAndLabels(w);
  else
    RedrawMap(w);
}
void HalveDetail(World& w) { DetailRangeKey(w, 0.5f, true); }
void DoubleDetail(World& w) { DetailRangeKey(w, 2, w.maps.ShowBorders); }

// The tilted plane of the perspective view, on or off.
void TogglePerspective(World& w) {
  w.map.PerspectiveView = !w.map.PerspectiveView;
  RedrawMap(w);
}

void StepEast(World& w) { map::StepCursor(w, '6'); }
void StepWest(World& w) { map::StepCursor(w, '4'); }
void StepNorth(World& w) { map::StepCursor(w, '8'); }
void StepSouth(World& w) { map::StepCursor(w, '2'); }

// Ctrl-N: the NETCON cycle on with its period, or off.
void NetconToggle(World& w) {
  auto& p = w.pages;
  if (p.NetconIndex != 0) {
    p.NetconIndex = 0;
    w.screen().ClearRow(w.display.PromptRow - 1);
    return;
  }
  p.NetconIndex = 1;
  p.NetconPeriod = AskNumber(w, "Enter cycle period", p.NetconPeriod);
}

void SettingsLine(World& w) {
  if (w.display.Quiet == 0) ShowSettingsLine(w);
}

// --- hooked station keys ---
int Hooked(World& w) { return w.stations.HookedStation; }

void HookedCancel(World& w) {
  int k = Hooked(w);
  w.stations.record[k].SetAt(10, ' ');
  w.stations.AlarmStation = -1;
  w.stations.HookedStation = -1;
  ShowCursorStation(w, k);
}
void HookedDelete(World& w) {
  DeleteStation(w, Hooked(w));
  w.stations.HookedStation = -1;
  RedrawMap(w);
}
void HookedMove(World& w, char key) {
  int k = Hooked(w);
  map::MoveCursor(w);
  w.stations.CurrentStation = k;
  MoveOrEditStation(w, k, key);
}
void HookedEdit(World& w) { HookedMove(w, 'E'); }
void HookedMoveKey(World& w) { HookedMove(w, 'M'); }
void HookedLog(World& w) { ShowLogPage(w); }
void HookedHeight(World& w) { EnterElevation(w); }
void HookedSend(World& w) { SendMessageTo(w, w.stations.record[Hooked(w)].Cols(1, 9)); }

const Command kMapKeys[] = {
    {Ext(sc::kPgUp), ZoomOut, "zoom out: twice the range about the cursor"},
    {Ext(sc::kPgDn), ZoomIn, "zoom in: half the range about the cursor"},
    {Ext(sc::kCtrlPgUp), ZoomOutFar, "eight times the range"},
    {Ext(sc::kCtrlPgDn), ZoomInFar, "an eighth of the range"},
    {Ext(sc::kHome), Recentre, "re-centre the map on the cursor"},
};

const Command kExtendedKeys[] = {
    {Ext(sc::kRight), CursorEast, "cursor east"},
    {Ext(sc::kLeft), CursorWest, "cursor west"},
    {Ext(sc::kUp), CursorNorth, "cursor north"},
    {Ext(sc::kDown), CursorSouth, "cursor south"},
    {Ext(sc::kEnd), HomeView, "the home view"},
    {Ext(18), AltE, "Alt-E: reset the bulletin selection"},
    {Ext(46), ClearHeardDirect, "Alt-C: clear the heard-direct marks, digipeater-path page"},
    {Ext(31), SetupMenu, "Alt-S: SETUP menu"},
    {Ext(sc::kF1), F1Help, "help menu"},
    {Ext(sc::kF2), SendMessageKey, "send a message"},
    {Ext(sc::kF3), TogglePerspective, "perspective view on or off"},
    {Ext(sc::kF4), map::FitViewToStations, "fit the view to the stations with a position"},
    {Ext(sc::kF6), ToggleQrt, "QRT on or off"},
    {Ext(sc::kF7), ToggleTextRows, "43 or 25 text rows"},
    {Ext(sc::kF8), ForgetGpsFix, "forget the last GPS fix"},
    {Ext(sc::kF9), SelectMapForCursor, "the map for the cursor's place"},
    {Ext(sc::kF10), Doze, "doze the screen, or wake it"},
};

const Command kHookedKeys[] = {
    {'C', HookedCancel, "cancel the marker and unhook"},
    {'D', HookedDelete, "delete the station"},
    {'E', HookedEdit, "edit the station's report"},
    {'M', HookedMoveKey, "move the station to the cursor"},
    {'L', HookedLog, "the station's log lines"},
    {'H', HookedHeight, "its height from the elevation angle"},
    {'S', HookedSend, "send it a message"},
};

const Command kSingleKeys[] = {
    {'B', ShowBulletinPage, "bulletins page"},
    {'C', Controls, "CONTROLS menu"},
    {'D', ShowPathPage, "digipeater-path page"},
    {'E', EraseOutgoing, "erase an outgoing message"},
    {'F', FileMenu, "FILE menu"},
    {'G', GoToTracked, "go to the tracked station"},
    {'H', ShowHeardPage, "heard-per-hour page"},
    {'?', HelpMenu, "help menu"},
    {'I', Input, "INPUT menu"},
    {'J', Just, "symbol groups and the selected-stations page"},
    {'K', KillMessage, "remove the top message"},
    {'L', ListMenu, "LIST menu"},
    {'M', Maps, "MAPS menu"},
    {'N', NextWeather, "next weather station"},
    {'O', Operations, "OPERATIONS menu"},
    {'P', ShowPositionsPage, "positions page"},
    {'Q', OldQuit, "where quitting went"},
    {'R', ShowMessagesPage, "message page"},
    {'S', SendMessageKey, "send a message"},
    {'T', ShowTrafficPage, "traffic page"},
    {'U', Unproto, "unproto path"},
    {'V', ShowViewPage, "VIEW page"},
    {'W', Weather, "WX menu"},
    {'X', XmtMenu, "XMT menu"},
    {'Y', Labels, "map labels on or off"},
    {'+', NextStation, "next station"},
    {'>', NextOnMap, "next station on the map"},
    {'.', NextOnMap, "next station on the map"},
    {'-', PreviousStation, "previous station"},
    {'<', PreviousOnMap, "previous station on the map"},
    {',', PreviousOnMap, "previous station on the map"},
    {']', HalveDetail, "half the detail range: smaller maps' borders, more place labels"},
    {'[', DoubleDetail, "twice the detail range: larger maps' borders, fewer place labels"},
    {'6', StepEast, "cursor a step east"},
    {'4', StepWest, "cursor a step west"},
    {'8', StepNorth, "cursor a step north"},
    {'2', StepSouth, "cursor a step south"},
    {14, NetconToggle, "Ctrl-N: NETCON cycle"},
    {9, SettingsLine, "Tab: settings line"},
    {27, map::CursorHome, "Esc: cursor back to the centre"},
};

}  // namespace

int KeyCode(const std::string& key) {
  if (key.empty()) return -1;
  if (key[0] == '\0') return key.size() > 1 ? Ext(static_cast<unsigned char>(key[1])) : -1;
  return static_cast<unsigned char>(key[0]);
}

const Command* FindCommand(std::span<const Command> table, int code) {
  for (const Command& c : table)
    if (c.key == code) return &c;
  return nullptr;
}

std::span<const Command> MapKeys() { return kMapKeys; }
std::span<const Command> ExtendedKeys() { return kExtendedKeys; }
std::span<const Command> HookedKeys() { return kHookedKeys; }
std::span<const Command> SingleKeys() { return kSingleKeys; }

}  // namespace kite::ui
