#pragma once
// The plots the MAPS menu draws over the map: overlay files, mile markers, the CAP grid, the
// DF plots and the grid squares. Each returns the action code of the MAPS menu.
#include "station/world.h"

namespace kite::ui {
int OverlaysMenu(station::World& w);     // MAPS Overlays
int MileMarkersMenu(station::World& w);  // MAPS Mrkrs
int CapGridMenu(station::World& w);      // PLOTS CAPgrids
int DfPlotsMenu(station::World& w);      // PLOTS DF>
int GridSquaresPlot(station::World& w);  // PLOTS Gd-sq
}  // namespace kite::ui
