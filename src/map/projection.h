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
// Map-scale constants from the display mode.
void SetMapScale(station::World& w);
// Mouse position and buttons to a command key (empty for none).
std::string MouseHandler(station::World& w, const platform::MouseState& m);

// The last `width` characters of "00000" and the digits of the whole part of |v|, v capped at
// 32000; a negative value has "-" as its first character.
std::string PadNumber(double v, int width);
// Degrees as three digits and minutes as "MM.hh" (7 characters); the sign is left to the
// hemisphere letter.
std::string DegreesToText(double v);
// The position text of a station record: latitude DDMM.hh with N or S, the separator (the
// symbol table character), longitude DDDMM.hh with W (west positive) or E, then the suffix.
std::string FormatLatLon(double lat, double lon, char separator, const std::string& suffix = "");
}  // namespace kite::map
