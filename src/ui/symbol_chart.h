#pragma once
// The symbol chart help screen: every code of both tables side by side.
#include "station/world.h"

namespace kite::ui {
// Clears the screen and draws the chart; the caption stands on the bottom text row.
void ShowSymbolChart(station::World& w);
}  // namespace kite::ui
