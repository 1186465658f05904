#pragma once
#include <string>

#include "station/world.h"

namespace kite::map {
// Plots one entry of the station table (index 0 own, MaxStations the scratch slot); style 0
// normal, 1 track-replay point, 2 track-replay station in colour 1. True when it was drawn
// inside the view.
bool DrwUnit(station::World& w, float& ring, int index, const std::string& selection, int df_slot,
             int style);
void PlotAllStations(station::World& w);
}  // namespace kite::map
