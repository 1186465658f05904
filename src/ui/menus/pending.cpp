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

std::string JustMenu(World& w) {
  NotAvailable(w, "JUST symbol groups");
  return {};
}
bool WxMenu(World& w) {
  NotAvailable(w, "WX menu");
  return false;
}
void NextWeatherStation(World& w) { NotAvailable(w, "next weather station"); }
void HelpMenu(World& w) { NotAvailable(w, "help menu"); }
void ShowTextFile(World&, const std::string&) {}
void ShowMoveNumbers(World&) {}
void FileCommand(World& w, const std::string& entry) {
  if (entry == "D") return DosShell(w);
  if (entry == "P") return PrintMenu(w);
}
void ReplayTracks(World& w) { NotAvailable(w, "OPERATIONS ReplayTrks"); }
void ShowTelemetryPage(World& w, const std::string& entry) {
  NotAvailable(w, entry == "O" ? "LIST OrbitTLM" : "LIST Telemetry");
}
void ReplayTrackRecords(World& w, const std::vector<StationRecord>& records, float) {
  NotAvailable(w, "track replay of " + std::to_string(records.size()) + " records");
}

}  // namespace kite::ui
