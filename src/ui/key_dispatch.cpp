// The key dispatcher: takes one key a main-loop pass, routes it by the dispatch order through
// the command tables, and refreshes the notices after the command.
#include "ui/key_dispatch.h"

#include "map/map_lists.h"
#include "map/plot.h"
#include "map/view.h"
#include "receive/dispatch.h"
#include "station/basic.h"
#include "transmit/morse.h"
#include "transmit/report_schedule.h"
#include "ui/commands.h"
#include "ui/cursor_station.h"
#include "ui/message_window.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/pages.h"

namespace kite::ui {
using namespace station;

namespace {

// An operator back after half an hour away restarts fast position reporting.
constexpr float kIdleRestart = 1800;

void ReturnToMap(World& w) { RedrawMap(w); }

void EnterKey(World& w) {
  const std::string& m = w.display.DisplayMode;
  if (w.map.MouseListRow > 0 && IsListPage(m)) MarkRow(w, w.map.MouseListRow);
  w.map.MouseListRow = 0;
  if (m.rfind("PO", 0) == 0) {
    PositionsLineMenu(w);
  } else if (m.rfind("LS", 0) == 0) {
    StatusLineMenu(w);
  } else if (OnMap(w)) {
    int k = map::HookNearest(w);
    ShowCursorStation(w, k >= 0 ? k : w.pages.CursorStation);
  }
}

bool Run(std::span<const Command> table, int code, World& w) {
  const Command* c = FindCommand(table, code);
  if (c == nullptr) return false;
  c->run(w);
  return true;
}

}  // namespace

bool TakeKey(World& w) {
  auto& k = w.keys;
  // A queued key goes first; the keyboard is not read in that pass, so that a key typed
  // meanwhile waits for the next pass instead of being dropped.
  if (!k.QueuedKey.empty()) {
    k.KeyInput = k.QueuedKey;
    k.QueuedKey.clear();
  } else if (k.KeyInput.empty()) {
    k.KeyInput = w.dev.keyboard->Poll();
  }
  if (k.KeyInput.empty()) return false;
  // Extended keys keep their scan code as it is (Ctrl-PgDn's code is a small letter's).
  if (k.KeyInput[0] != '\0') k.KeyInput = UCase(k.KeyInput);
  k.LastKey = k.KeyInput;
  return true;
}

void RunCommandKey(World& w, const std::string& key) {
  int code = KeyCode(key);
  if (code < 0) return;
  if (key == " ") {
    // On the map the space bar first ends the borders-of-all-maps display.
    if (OnMap(w) && map::MapBordersKey(w, key)) {
      w.pages.CircleX = -1;
      return;
    }
    ReturnToMap(w);
    return;
  }
  if (code == 13) {
    EnterKey(w);
    return;
  }
  if (code >= kExtended) {
    if (OnMap(w) && Run(MapKeys(), code, w)) return;
    if (PageKey(w, key)) return;
    RedisplayPage(w);
    Run(ExtendedKeys(), code, w);
    return;
  }
  if (w.stations.HookedStation > w.stations.StationCount) w.stations.HookedStation = -1;
  if (w.stations.HookedStation > 0) {
    Run(HookedKeys(), code, w);
    return;
  }
  if (OneOf(static_cast<char>(code), "13579")) {
    map::SetPresetView(w, code - '0');
    return;
  }
  Run(SingleKeys(), code, w);
}

bool DispatchKey(World& w) {
  if (!TakeKey(w)) return false;
  std::string key = w.keys.KeyInput;
  RunCommandKey(w, key);
  NoticesAfterCommand(w);
  return true;
}

void NoticesAfterCommand(World& w) {
  auto& d = w.display;
  auto& p = w.pages;
  float now = w.Now();
  // 1-2: the key counts as operator activity.
  w.keys.KeyInput.clear();
  if (SinceAbs(now, w.keys.LastKeyTime) > kIdleRestart) {
    transmit::ReportSoon(w, transmit::OwnReport::kPosition, 0, 60);
  }
  w.keys.LastKeyTime = now;
  // 3-4.
  if (p.PossiblyConnected) Notice(w, NoticeArea::kTopLine, "YOU MAY BE STILL CONNECTED...", 14);
  if (p.NetconIndex != 0)
    Notice(w, NoticeArea::kAbovePrompt,
           " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***", 12);
  // 5: the doze text stands on the blank screen although notices are off.
  if (d.Quiet != 0) {
    w.screen().PrintAt(2, 4,
                       " SCREEN is DOZing... Hit SPACE-BAR for map or 'L,P,H,D,R,T' to restore", 7);
    d.DisplayMode = "DOZ";
  }
  // 6: a hook and the plot mode (the PHG circles, a DF plot) belong to the map.
  if (!OnMap(w)) {
    w.stations.HookedStation = -1;
    map::SetPlotMode(w, 0);
  }
  // 7.
  if (w.settings.GameMode != 0) receive::ShowMoveNumbers(w);
  // 8.
  NewBulletinReminder(w, p.LastBulletinNotice, true);
}

}  // namespace kite::ui
