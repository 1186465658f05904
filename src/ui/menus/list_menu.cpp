// The LIST menu: the log, the status page, the DX and resource list, the telemetry pages.
#include "ui/menus/menus.h"
#include "ui/menus/pending.h"
#include "ui/pages.h"
#include "ui/prompts.h"

namespace kite::ui {

void ListMenu(World& w) {
  std::string k = AskKey(w, "LIST:  DX,  Log,  OrbitTLM,  Resources,  Status,  Telemetry");
  if (k == "D" || k == "R")
    ShowDxPage(w);
  else if (k == "L")
    ShowLogPage(w);
  else if (k == "S")
    ShowStatusPage(w);
  else if (k == "O" || k == "T")
    ShowTelemetryPage(w, k);
}

}  // namespace kite::ui
