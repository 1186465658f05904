// Menus, pages and commands reached from the command keys that live elsewhere in the station;
// until they are built here, each that the operator starts says so on the prompt row, and the
// ones only called in passing (a refresh, a notice) give the neutral answer.
#include "ui/menus/pending.h"

#include "ui/notices.h"

namespace kite::ui {

void NotAvailable(World& w, const std::string& name) {
  Notice(w, NoticeArea::kPromptRow, " not available yet: " + name, 14);
}

namespace {
// The name of the entry a letter chose, from a list of letters and names.
struct Entry {
  char letter;
  const char* name;
};
template <std::size_t N>
void NotAvailableEntry(World& w, const char* menu, const Entry (&entries)[N],
                       const std::string& key) {
  for (const Entry& e : entries)
    if (key.size() == 1 && key[0] == e.letter) {
      NotAvailable(w, std::string(menu) + " " + e.name);
      return;
    }
  NotAvailable(w, std::string(menu) + " " + key);
}
}  // namespace

void ShowBulletinsPage(World& w) { NotAvailable(w, "bulletins page"); }
void ResetBulletinSelection(World&) {}
void ShowReadMessagesPage(World& w) { NotAvailable(w, "message page"); }
void KillTopMessage(World&) {}
void SendMessageTo(World& w, const std::string&) { NotAvailable(w, "send a message"); }
void EraseOutgoing(World& w) { NotAvailable(w, "erase an outgoing message"); }
std::string ControlsMenu(World& w) {
  NotAvailable(w, "CONTROLS menu");
  return {};
}
std::string InputMenu(World& w) {
  NotAvailable(w, "INPUT menu");
  return {};
}
std::string JustMenu(World& w) {
  NotAvailable(w, "JUST symbol groups");
  return {};
}
std::string OperationsMenu(World& w) {
  NotAvailable(w, "OPERATIONS menu");
  return {};
}
bool WxMenu(World& w) {
  NotAvailable(w, "WX menu");
  return false;
}
void NextWeatherStation(World& w) { NotAvailable(w, "next weather station"); }
void ShowSettings(World&) {}
void ShowSettingsLine(World& w) { NotAvailable(w, "settings line"); }
void ShowMoveNumbers(World&) {}
void FileCommand(World& w, const std::string& entry) {
  static const Entry kNames[] = {{'A', "Appnd"}, {'D', "DOS"},   {'E', "Ethrnet"}, {'L', "Load"},
                                 {'N', "New"},   {'P', "Print"}, {'R', "Replay"}};
  NotAvailableEntry(w, "FILE", kNames, entry);
}
std::string SetupCommand(World& w, const std::string& entry) {
  static const Entry kNames[] = {{'C', "Config"}, {'D', "DF"},    {'F', "Formats"},
                                 {'G', "GPS"},    {'M', "Modes"}, {'O', "Other"},
                                 {'P', "Ports"},  {'R', "Rates"}, {'T', "TNC"}};
  NotAvailableEntry(w, "SETUP", kNames, entry);
  return {};
}
void GpsCommand(World& w, const std::string& entry) {
  static const Entry kNames[] = {
      {'D', "DGPS"}, {'M', "Modes"}, {'O', "Off/On-GPS"}, {'P', "Plot"}, {'W', "Waypoints"}};
  NotAvailableEntry(w, "GPS", kNames, entry);
}
void QueryMenu(World& w) { NotAvailable(w, "XMT Query"); }
void XmtCommand(World& w, const std::string& entry) {
  static const Entry kNames[] = {
      {'B', "Bltns"}, {'L', "LastACK"}, {'M', "Msgs"}, {'O', "Objects"}, {'R', "Resource"}};
  NotAvailableEntry(w, "XMT", kNames, entry);
}
void ShowTelemetryPage(World& w, const std::string& entry) {
  NotAvailable(w, entry == "O" ? "LIST OrbitTLM" : "LIST Telemetry");
}
void EnterElevation(World& w) { NotAvailable(w, "HOOKED Height"); }
std::string EditReport(World& w) {
  NotAvailable(w, "HOOKED Edit");
  return {};
}

}  // namespace kite::ui
