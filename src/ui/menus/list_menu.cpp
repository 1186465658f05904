// The LIST menu: the log, the status page, the DX and resource list, the telemetry pages.
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/notices.h"
#include "ui/pages.h"

namespace kite::ui {

namespace {
const MenuEntry kList[] = {
    {"DR", [](World& w, const std::string&) { ShowDxPage(w); }},
    {"L", [](World& w, const std::string&) { ShowLogPage(w); }},
    {"S", [](World& w, const std::string&) { ShowStatusPage(w); }},
    // Telemetry has no pages in this station.
    {"OT",
     [](World& w, const std::string& key) {
       NotAvailable(w, key == "O" ? "LIST OrbitTLM" : "LIST Telemetry");
     }},
};
}  // namespace

void ListMenu(World& w) {
  RunMenu(w, "LIST:  DX,  Log,  OrbitTLM,  Resources,  Status,  Telemetry", kList);
}

}  // namespace kite::ui
