#pragma once
#include <string>

#include "station/world.h"

namespace kite::map {
// Draws one symbol figure centred at screen point (x, y). `symbol` is the two-character
// identifier (table, code); `course` rotates heading-dependent figures (for an area figure it is
// the y of the second corner and `x1` its x); `colour` is the symbol colour (for an area figure it
// also carries the shape); `width` is the corridor width of area lines; `label` is the station
// name ("obj" from the chart or for an object).
void DrawSymbol(station::World& w, const std::string& symbol, float course, float x1, float x,
                float y, int colour, int width, const std::string& label);
// Captures the small pointer image used for the cursor.
void CapturePointer(station::World& w);
}  // namespace kite::map
