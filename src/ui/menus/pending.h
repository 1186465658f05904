#pragma once
// Menus, pages and commands that the command keys open and that live elsewhere in the station.
// One the operator starts before it is built says so: " not available yet: NAME".
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;

// The prompt-row notice of a command that is not built yet.
void NotAvailable(World& w, const std::string& name);

void ShowBulletinsPage(World& w);                       // B
void ResetBulletinSelection(World& w);                  // Alt-E on the bulletins page
void ShowReadMessagesPage(World& w);                    // R
void KillTopMessage(World& w);                          // K on the message-reading page
void SendMessageTo(World& w, const std::string& call);  // S, F2; empty call: ask for one
void EraseOutgoing(World& w);                           // E
std::string ControlsMenu(World& w);                     // C; the entry chosen ("D", "F", "P", ...)
std::string InputMenu(World& w);                        // I
std::string JustMenu(World& w);        // J; the symbol groups chosen, empty for none
std::string OperationsMenu(World& w);  // O
bool WxMenu(World& w);                 // W; true when the alarm list changed
void NextWeatherStation(World& w);     // N
void ShowSettings(World& w);      // the two settings lines, redrawn after a change
void ShowSettingsLine(World& w);  // Tab: the status line of settings
void ShowMoveNumbers(World& w);   // game mode
void FileCommand(World& w, const std::string& entry);
std::string SetupCommand(World& w, const std::string& entry);  // "DoPos" redraws positions
void GpsCommand(World& w, const std::string& entry);  // SETUP GPS: DGPS, Modes>, Off/On, Plot, ...
void QueryMenu(World& w);
void XmtCommand(World& w, const std::string& entry);  // Bltns, LastACK, Msgs, Objects, Resource
void ShowTelemetryPage(World& w, const std::string& entry);
void EnterElevation(World& w);     // hooked H
std::string EditReport(World& w);  // the closing answer ("Y" to keep the edit)

}  // namespace kite::ui
