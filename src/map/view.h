#pragma once
#include "station/world.h"

namespace kite::map {
void DrawRangeHeader(station::World& w);
void DrawScaleLegend(station::World& w);
void RangeRingsAndBearing(station::World& w, bool rings);
void MoveCursor(station::World& w);
void ApplyPerspective(station::World& w, float& x, float& y);
}  // namespace kite::map
