// Placeholders for the view operations built beside the map drawing.
#include "map/view.h"

namespace kite::map {
void DrawRangeHeader(station::World&) {}
void DrawScaleLegend(station::World&) {}
void RangeRingsAndBearing(station::World&, bool) {}
void MoveCursor(station::World&) {}
void ApplyPerspective(station::World&, float&, float&) {}
}  // namespace kite::map
