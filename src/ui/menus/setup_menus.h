#pragma once
// The sub-menus and dialogues of SETUP.
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;
void DfSetupMenu(World& w);  // SETUP DF>
void FormatsMenu(World& w);  // SETUP Formats>
// SETUP GPS>; returns the entry chosen.
std::string GpsSettingsMenu(World& w);
void GpsModesMenu(World& w);  // GPS Modes>
void ModesMenu(World& w);     // SETUP Modes>
void OtherMenu(World& w);     // SETUP Other>
// SETUP Rates: the refresh and transmit rates of the devices on the auxiliary port.
void RatesDialog(World& w);
// GPS Waypoints: every station that is not a killed object goes to the GPS as a waypoint.
void UploadWaypoints(World& w);
// The waypoint sentence of one station record.
std::string WaypointSentence(const StationRecord& r);
}  // namespace kite::ui
