// Menus, pages and commands reached from the command keys that live elsewhere in the station;
// here each gives the neutral answer.
#include "ui/menus/pending.h"

namespace kite::ui {

void ShowBulletinsPage(World&) {}
void ResetBulletinSelection(World&) {}
void ShowReadMessagesPage(World&) {}
void KillTopMessage(World&) {}
void SendMessageTo(World&, const std::string&) {}
void EraseOutgoing(World&) {}
std::string ControlsMenu(World&) { return {}; }
std::string InputMenu(World&) { return {}; }
std::string JustMenu(World&) { return {}; }
std::string OperationsMenu(World&) { return {}; }
bool WxMenu(World&) { return false; }
void NextWeatherStation(World&) {}
void HelpMenu(World&) {}
void ShowTextFile(World&, const std::string&) {}
void ShowSettings(World&) {}
void ShowMoveNumbers(World&) {}
void FileCommand(World&, const std::string&) {}
std::string SetupCommand(World&, const std::string&) { return {}; }
void GpsCommand(World&, const std::string&) {}
void TransmitAll(World&) {}
void PositionBeacon(World&) {}
void StatusBeacon(World&) {}
void QueryMenu(World&) {}
void XmtCommand(World&, const std::string&) {}
void ShowTelemetryPage(World&, const std::string&) {}
void EnterElevation(World&) {}
std::string EditReport(World&) { return {}; }
bool EnterPosition(World&) { return false; }

}  // namespace kite::ui
