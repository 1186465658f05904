#pragma once
// The map view operations: the cursor, zoom, pan, preset views, the fit to the stations, the
// range rings and the legends.
#include "station/world.h"

namespace kite::map {
void MoveCursor(station::World& w);
void StepCursor(station::World& w, char digit);
void CursorHome(station::World& w);
void ZoomView(station::World& w, float factor);
void PanView(station::World& w, int dx, int dy);
void SetPresetView(station::World& w, int n);
void FitViewToStations(station::World& w);
void RangeRingsAndBearing(station::World& w, bool rings);
void DrawRangeHeader(station::World& w);
void DrawScaleLegend(station::World& w);
void ApplyRangeLimits(station::World& w, float units_per_degree);
}  // namespace kite::map
