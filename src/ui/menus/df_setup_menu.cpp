// The DF SETUP menu: the DF unit on the TNC port and the magnetic variation of beam headings.
#include "station/basic.h"
#include "ui/menus/menu.h"
#include "ui/menus/setup_menus.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {
// Each unit's letter switches it on, or switches off whichever unit is on.
void Unit(World& w, float type) {
  float& t = w.settings.DfUnitType;
  t = t != 0 ? 0 : type;
}

const MenuEntry kDfSetup[] = {
    {"D", [](World& w, const std::string&) { Unit(w, 55); }},
    {"J", [](World& w, const std::string&) { Unit(w, 66); }},
    {"M",
     [](World& w, const std::string&) {
       auto& s = w.settings;
       s.MagVariation = static_cast<float>(Int(
           AskNumber(w, "Enter mag-var in degrees for DF beam headings (W is -)", s.MagVariation)));
     }},
};
}  // namespace

void DfSetupMenu(World& w) { RunMenu(w, "DF SETUP:   DFSP,  J-dfJr,  MAGvar", kDfSetup); }

}  // namespace kite::ui
