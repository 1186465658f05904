#pragma once
#include <string>

#include "station/world.h"

namespace kite::map {
// Plots one entry of the station table (index 0 own, MaxStations the scratch slot); style 0
// normal, 1 track-replay point, 2 track-replay station in colour 1. True when it was drawn
// inside the view.
bool DrwUnit(station::World& w, float& ring, int index, const std::string& selection, int df_slot,
             int style);
// DrwUnit for every index 0..StationCount.
void PlotAllStations(station::World& w);
// Steps to the next (+1) or previous (-1) station that is plotted on the map and puts the
// cursor on it; false when none on the map was found.
bool StepStation(station::World& w, int direction);
// Hooks the station nearest the cursor, or unhooks it when it is hooked already; the hooked
// index, or -1.
int HookNearest(station::World& w);
// The waypoint link between its two ends.
void DrawLink(station::World& w);
}  // namespace kite::map
