// The FILTERS menu: which packets and updates the station takes, and when stations fade.
#include "ui/menus/menu.h"
#include "ui/menus/operating_menus.h"
#include "ui/notices.h"
#include "ui/pages.h"
#include "ui/prompts.h"
#include "ui/settings_lines.h"

namespace kite::ui {

namespace {
// A fade time of 0 stops fading for two hours, after which it is 80 minutes again.
void Fade(World& w, const std::string&) {
  auto& s = w.settings;
  s.FadeMinutes = AskNumber(w, "Enter Fade time (80 minutes is standard)", s.FadeMinutes);
  if (s.FadeMinutes == 0) s.FadeOffTime = w.Now();
}

void Junk(World& w, const std::string&) {
  Toggle(w.settings.JunkFilter);
  if (w.settings.JunkFilter != 0)
    Notice(w, NoticeArea::kPromptRow,
           "The JUNK filter will slow packet processing.  May be a problem on slow PC's...", 14);
}

void Limit(World& w, const std::string&) {
  w.rx.PathLimit =
      AskNumber(w, "LIMIT Digi Path length (4 to 62, but 21-40 Auto-adjusts))", w.rx.PathLimit);
  ShowPathPage(w);
}

const MenuEntry kFilters[] = {
    {"A", [](World& w, const std::string&) { w.settings.OtherFilter = -1; }},
    {"F", Fade},
    {"H",
     [](World& w, const std::string&) {
       Toggle(w.settings.HfGateFilter);
       ShowSettings(w);
     }},
    {"I", [](World& w, const std::string&) { w.stations.IgnoreFilter = true; }},
    {"J", Junk},
    {"L", Limit},
    {"O", [](World& w, const std::string&) { Toggle(w.settings.OtherFilter); }},
    {"P", [](World& w, const std::string&) { Toggle(w.stations.PosFilterFine); }},
    {"W", [](World& w, const std::string&) { Toggle(w.localGps.WaypointsOn); }},
};
}  // namespace

void FiltersMenu(World& w) {
  RunMenu(w, "FILTERS:  Fade-gray, HFgate, Ignore, Junk, Limit, PosFltr, Other/KITE, WayPTS",
          kFilters);
}

}  // namespace kite::ui
