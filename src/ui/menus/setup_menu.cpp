// The SETUP menu: "SAVE" writes the configuration; the other entries open their settings.
#include "persist/config.h"
#include "ui/menus/menus.h"
#include "ui/menus/pending.h"
#include "ui/pages.h"
#include "ui/prompts.h"

namespace kite::ui {

void SetupMenu(World& w) {
  std::string k =
      AskKey(w, "SETUP:  Config, DF>, Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC");
  if (k == "S") {
    persist::SaveConfig(w);
    return;
  }
  if (k.empty()) return;
  if (SetupCommand(w, k) == "DoPos") ShowPositionsPage(w);
}

}  // namespace kite::ui
