#pragma once
// The map view the operator steers: the cursor and its readout, zoom, pan, preset views, the
// fitted view, the range rings with the centre-to-cursor bearing, and the header and scale
// fields of the map screen.
#include <string>

#include "station/world.h"

namespace kite::map {

// Erases the cursor at its old place, puts it at the screen point of CursorLat/CursorLon (-50
// when off the drawable range) and refreshes the position readout.
void MoveCursor(station::World& w);
// One keyboard step of the cursor: '8' north, '2' south, '4' west, '6' east.
void StepCursor(station::World& w, char digit);
// The cursor back on the centre of the view.
void CursorHome(station::World& w);
// Range and detail range times `factor`, the centre to the cursor, and a redraw.
void ZoomView(station::World& w, float factor);
// Range and detail range times `factor` about the centre, the cursor put there; the caller
// redraws.
void ScaleAboutCentre(station::World& w, float factor);
// The centre to a locator's point, the range held between 64 and 512 (a range below 128
// becoming 64); the caller redraws.
void CentreOnLocator(station::World& w, float lat, float lon);
// The call of the last track-replay question, its default next time.
void NoteReplayCall(station::World& w, const std::string& call);
// Moves the centre a thirtieth of the range east-west (dx +1 east) or a sixtieth north-south
// (dy -1 north), puts the cursor there and redraws.
void PanView(station::World& w, int dx, int dy);
// The view's range raised to at least `range` (the detail range with it); a wider one stays.
void WidenViewTo(station::World& w, float range);
// Preset view n (1, 3, 5, 7, 9): the saved view of the slot, else the slot's range around the
// own station; then a redraw.
void SetPresetView(station::World& w, int n);
// A view that holds every station with a position; then a redraw.
void FitViewToStations(station::World& w);
// The rings (when asked) and the distance and bearing from the centre to the cursor.
void RangeRingsAndBearing(station::World& w, bool rings);
// The range box in the top-left corner, the time-zone hint, and the perspective altitude scale.
void DrawRangeHeader(station::World& w);
// The scale legend, the features that are off and the track memory use on the bottom line.
void DrawScaleLegend(station::World& w);
// Holds the range between 0.03125 and 8192; below 0.125 only on a map of at least 2400 units
// per degree.
void ApplyRangeLimits(station::World& w, float map_units_per_degree);

// The stored view of preset slot n (3, 5, 7 or 9), or nullptr for a slot that is never saved.
station::SavedView* PresetSlot(station::World& w, int n);
// Draws the cursor image (a circle of radius 4 in colour 14, 9x7 pixels) and keeps it; the
// screen under it is left as it was.
void CaptureCursorImage(station::World& w);
// A status field of the map screen: the text padded or cut to `width` cells at a row and
// column, framed in a colour.
void MapField(station::World& w, int row, int col, int width, const std::string& text,
              int frame_colour, int text_colour = 15);

}  // namespace kite::map
