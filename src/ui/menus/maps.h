#pragma once
// The MAPS menu with its sub-menus, the FEATURES and CALLSIGN FORMATS menus, and the actions
// they leave for after the menu has closed.
#include <string>

#include "station/world.h"

namespace kite::ui {

// Action codes: 0 none, 1 redraw, 2 replot stations, 3 replot labels, 4 the zoom and re-centre
// key put back, 6 borders and labels only, 7 the alternate map, 8 save the view, 9 load the map
// list, 10 traffic plot.
int FeaturesMenu(station::World& w);
void CallsignFormatsMenu(station::World& w);
int MapsMenu(station::World& w);
// Carries out an action code of the menus.
void MapAction(station::World& w, int action);
// "ChangeMplist": a new list name, then the list is loaded.
void ChangeMapList(station::World& w);

}  // namespace kite::ui
