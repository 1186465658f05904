// Map view and plotting operations the map subsystem provides; empty here.
#include "map/plot.h"
#include "map/view.h"

namespace kite::map {
void MoveCursor(station::World&) {}
void StepCursor(station::World&, char) {}
void CursorHome(station::World&) {}
void ZoomView(station::World&, float) {}
void PanView(station::World&, int, int) {}
void SetPresetView(station::World&, int) {}
void FitViewToStations(station::World&) {}
void RangeRingsAndBearing(station::World&, bool) {}
void DrawRangeHeader(station::World&) {}
void DrawScaleLegend(station::World&) {}
void ApplyRangeLimits(station::World&, float) {}
void PlotAllStations(station::World&) {}
bool StepStation(station::World&, int) { return false; }
int HookNearest(station::World&) { return -1; }
void DrawLink(station::World&) {}
}  // namespace kite::map
