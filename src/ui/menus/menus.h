#pragma once
// The one-line menus the command keys open.
#include "station/world.h"

namespace kite::ui {
using namespace station;
void ListMenu(World& w);   // L
void FileMenu(World& w);   // F
void SetupMenu(World& w);  // Alt-S
void GpsMenu(World& w);    // Alt-S, G
void XmtMenu(World& w);    // X
// I; the entry chosen.
}  // namespace kite::ui
