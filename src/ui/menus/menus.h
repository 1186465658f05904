#pragma once
// The one-line menus the command keys open.
#include "station/world.h"

namespace kite::ui {
using namespace station;
void ListMenu(World& w);   // L
void FileMenu(World& w);   // F
void SetupMenu(World& w);  // Alt-S
void XmtMenu(World& w);    // X
}  // namespace kite::ui
