#pragma once
// The cursor station: the one station the operator points at, shown in three rows above the
// prompt row; hooking it, the commands of a hooked station, and the line menus of the pages.
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;

// Shows station k as the cursor station (hooked when k is HookedStation).
void ShowCursorStation(World& w, int k);
// True when station k's position falls on the map as it is drawn.
bool StationOnMap(World& w, int k);
// Moves or edits station k to the map cursor's position (key "E" or "M").
void MoveOrEditStation(World& w, int k, char key);
// Centres the map on station k and redraws it.
void CentreMapOn(World& w, int k);
// Clears the screen and draws the map.
void RedrawMap(World& w);
// Enter on a positions page and on a status page.
void PositionsLineMenu(World& w);
void StatusLineMenu(World& w);
}  // namespace kite::ui
