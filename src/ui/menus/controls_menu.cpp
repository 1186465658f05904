// The CONTROLS menu: transmission, logging, units, dead reckoning, traffic watch, own objects
// on the air and the hooked station's second range circle, with the band, filter and Morse
// menus.
#include "ui/menus/cw_menu.h"
#include "ui/menus/menu.h"
#include "ui/menus/operating_menus.h"
#include "ui/settings_lines.h"

namespace kite::ui {

namespace {
void Switch(World& w, const std::string& key) {
  auto& s = w.settings;
  switch (key[0]) {
    case 'D':
      Toggle(s.DeadReckoning);
      break;
    case 'L':
      Toggle(s.LoggingOn);
      break;
    case 'M':
      Toggle(s.MetricUnits);
      break;
    case 'T':
      Toggle(s.TrafficOff);
      break;
    case 'U':
      Toggle(s.UplinksOn);
      break;
    case 'W':
      Toggle(w.map.HookedRangeCircle);
      break;
    case 'X':
      Toggle(s.XmtEnable);
      break;
  }
}

const MenuEntry kControls[] = {
    {"B", [](World& w, const std::string&) { BandsMenu(w); }},
    {"C", [](World& w, const std::string&) { CwMenu(w); }},
    {"F", [](World& w, const std::string&) { FiltersMenu(w); }},
    {"DLMTUWX", Switch},
};
}  // namespace

std::string ControlsMenu(World& w) {
  ShowModeLine(w);
  std::string key = RunMenu(
      w, "CONTROLS:  Bands>, Cw, DR, Filters>, Metric, Log, Xmt, Traffic, Uplnks, War!", kControls);
  ShowSettings(w);
  return key;
}

}  // namespace kite::ui
