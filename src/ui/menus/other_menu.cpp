// The OTHER menu: ground level, beeps, daylight-saving time, game mode, the lock, the midnight
// backup, timed redraws, the screen saver, vicinity placement and the time zone.
#include "station/time_stamps.h"
#include "ui/menus/menu.h"
#include "ui/menus/setup_menus.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {
void Switch(World& w, const std::string& key) {
  auto& s = w.settings;
  switch (key[0]) {
    case 'B':
      Toggle(s.FewBeeps);
      break;
    case 'L':
      Toggle(s.Locked);
      break;
    case 'M':
      Toggle(s.MidnightSave);
      break;
    case 'S':
      Toggle(s.ScreenSaver);
      break;
    case 'V':
      Toggle(s.VicinityOff);
      break;
  }
}

// A new game starts from move 0 on both sides.
void Game(World& w, const std::string&) {
  Toggle(w.settings.GameMode);
  if (w.settings.GameMode != 0) w.rx.OwnMoveNumber = w.rx.HisMoveNumber = 0;
}

void Redraw(World& w, const std::string&) {
  auto& s = w.settings;
  Toggle(s.RedrawOn);
  if (s.RedrawOn != 0)
    s.RedrawPeriod = AskNumber(w, "Enter Re-draw period in seconds", s.RedrawPeriod);
}

// The time stamps follow the zone and daylight-saving time at once.
void Zone(World& w, const std::string& key) {
  auto& s = w.settings;
  if (key == "D")
    Toggle(s.DaylightSaving);
  else
    s.TimeZone = AskNumber(w, "Enter new time zone (-5 = EST)", s.TimeZone);
  station::RebuildTimeStamps(w);
}

const MenuEntry kOther[] = {
    {"A",
     [](World& w, const std::string&) {
       w.settings.GroundAltitude =
           AskNumber(w, "Avg gnd level above sea level (FT)", w.settings.GroundAltitude);
     }},
    {"BLMSV", Switch},
    {"DZ", Zone},
    {"G", Game},
    {"R", Redraw},
};
}  // namespace

void OtherMenu(World& w) {
  RunMenu(w, "OTHER: AGL, Beeps, DST, Game, Lock, MidniteSav, Redraw, SSavr, Vcnty, Zone", kOther);
}

}  // namespace kite::ui
