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

void ShowMoveNumbers(World& w);  // game mode
void FileCommand(World& w, const std::string& entry);
void ShowTelemetryPage(World& w, const std::string& entry);

}  // namespace kite::ui
