// Menus, pages and commands reached from the command keys that live elsewhere in the station;
// until they are built here, each that the operator starts says so on the prompt row, and the
// ones only called in passing (a refresh, a notice) give the neutral answer.
#include "ui/menus/pending.h"

#include "ui/menus/operating_menus.h"
#include "ui/notices.h"

namespace kite::ui {

void NotAvailable(World& w, const std::string& name) {
  Notice(w, NoticeArea::kPromptRow, " not available yet: " + name, 14);
}

void ShowMoveNumbers(World&) {}
void FileCommand(World& w, const std::string& entry) {
  if (entry == "D") return DosShell(w);
  if (entry == "P") return PrintMenu(w);
}
void ShowTelemetryPage(World& w, const std::string& entry) {
  NotAvailable(w, entry == "O" ? "LIST OrbitTLM" : "LIST Telemetry");
}

}  // namespace kite::ui
