// The CW menu: the Morse notices of new stations and statuses on or off, their speed, a test.
#include "ui/menus/cw_menu.h"

#include "tnc/tnc_link.h"
#include "transmit/morse.h"
#include "ui/prompts.h"

namespace kite::ui {

void CwMenu(station::World& w) {
  std::string k = AskKey(w, "CW COMMANDS:  Enable,  Disable,   Setspeed, Test");
  if (k == "E") {
    w.tx.CwStatusNotice = -1;
  } else if (k == "D") {
    w.tx.CwStatusNotice = 0;
  } else if (k == "S") {
    w.settings.CwSpeed = AskNumber(w, "Speed in WPM", w.settings.CwSpeed);
  } else if (k == "T") {
    transmit::MorseAlert(w, "test de " + tnc::OwnCall(w));
  }
}

}  // namespace kite::ui
