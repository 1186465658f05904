#pragma once
// Menus, pages and commands that the command keys open and that live elsewhere in the station.
// One the operator starts before it is built says so: " not available yet: NAME".
#include <string>
#include <vector>

#include "station/world.h"

namespace kite::ui {
using namespace station;

// The prompt-row notice of a command that is not built yet.
void NotAvailable(World& w, const std::string& name);

std::string JustMenu(World& w);     // J; the symbol groups chosen, empty for none
bool WxMenu(World& w);              // W; true when the alarm list changed
void NextWeatherStation(World& w);  // N
void HelpMenu(World& w);            // ?, F1
void ShowTextFile(World& w, const std::string& name);
void ShowMoveNumbers(World& w);  // game mode
void FileCommand(World& w, const std::string& entry);
void ReplayTracks(World& w);  // OPERATIONS ReplayTrks, track memory
void ShowTelemetryPage(World& w, const std::string& entry);
// The track replay of a file's station records, `step` seconds apart (FILE Replay).
void ReplayTrackRecords(World& w, const std::vector<StationRecord>& records, float step);

}  // namespace kite::ui
