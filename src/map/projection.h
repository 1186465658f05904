#pragma once
#include <string>

#include "station/world.h"

namespace kite::map {
// Scale set-up at the start of every full redraw: the cosine of the centre latitude, the
// pixels per degree and the horizontal stretch.
void ScaleSetup(station::World& w);
// A longitude (positive west) to a screen x; points more than twice the range away are parked
// at +-20000 so that lines towards them still leave the screen in the right direction.
float Xval(station::World& w, float lon);
// A latitude to a screen y, parked the same way.
float Yval(station::World& w, float lat);
// The perspective view's tilted plane: a screen point is squeezed into the lower half of the
// screen towards the vanishing point (320, ScreenCenterY). Points below y 360 count as 360.
void ApplyPerspective(station::World& w, float& x, float& y);
// A screen point back to a position (the flat view's exact inverse of Xval and Yval).
void ScreenToMap(station::World& w, float x, float y, float& lat, float& lon);
// Map-scale constants from the display mode.
void SetMapScale(station::World& w);
// Mouse position and buttons to a command key (empty for none); a move puts the cursor under
// the pointer.
std::string MouseHandler(station::World& w, const platform::MouseState& m);

// Great-circle distance (nautical miles) and bearing (degrees from north, clockwise) from
// (lat1, lon1) to (lat2, lon2), longitudes positive west.
void DistanceAndBearing(double lat1, double lon1, double lat2, double lon2, double& distance,
                        double& bearing);
// The readout of a bearing and a distance in nautical miles: three bearing digits, the degree
// sign, up to five characters of the distance and its unit ("mi", "ft"; metric "km", "m ").
std::string BearingReadout(double bearing, double distance, bool metric);

}  // namespace kite::map
