// The SETUP menu: "SAVE" writes the configuration, "GPS>" opens the GPS menu; the other entries
// open their settings.
#include "persist/config.h"
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/menus/pending.h"
#include "ui/menus/setup_save.h"
#include "ui/pages.h"

namespace kite::ui {

namespace {
const MenuEntry kSetup[] = {
    {"S", [](World& w, const std::string&) { SetupSave(w); }},
    {"G", [](World& w, const std::string&) { GpsMenu(w); }},
    {"CDFMOPRT",
     [](World& w, const std::string& key) {
       if (SetupCommand(w, key) == "DoPos") ShowPositionsPage(w);
     }},
};
}  // namespace

void SetupMenu(World& w) {
  RunMenu(w, "SETUP:  Config, DF>, Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC",
          kSetup);
}

}  // namespace kite::ui
