#pragma once
// The full map redraw in its fixed order, the line walk of the map in memory with its feature
// filtering, and the place labels.
#include <string>

#include "station/world.h"

namespace kite::map {
// Draws the map for the current view (the start-up and redraw entry).
void DrawMap(station::World& w);
// The full redraw: map choice, lines, borders and labels, stations, header and cursor.
void RedrawMap(station::World& w);
// Over the map in view: the map list's crosses, the borders display when it is on, else the
// place labels the detail range shows.
void DrawBordersAndLabels(station::World& w);
// The map lines of the current slot; a key pressed meanwhile ends the walk and is kept.
void PltLines(station::World& w);
// The place labels of the current slot that the detail range shows.
void PlotLabels(station::World& w);
// The colour the place labels are drawn in: the one the map in memory gives them, unless the
// operator chose one (the label colour setting).
int PlaceLabelColour(const station::World& w);
// The operator's choice of the place-label colour (0 turns the labels off).
void ChooseLabelColour(station::World& w, int colour);
// Place labels on, in the maps' own colours (in colour 1 on a map that gives none).
void ResetLabelColour(station::World& w);
// One label ending at (x, y), optionally with an embedded symbol ("$" or "#" in front).
void dolabels(station::World& w, float x, float y, const std::string& text, int row_offset,
              int colour);
}  // namespace kite::map
