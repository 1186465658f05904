#pragma once
#include <string>

#include "core/world.h"

namespace kite::map {
// Map-scale constants from the display mode.
void SetMapScale(core::World& w);
// Mouse position and buttons to a command key (empty for none).
std::string MouseHandler(core::World& w, const platform::MouseState& m);
}  // namespace kite::map

namespace kite::map {
// Fixed-width number: the last `width` digits of INT(|v|) with leading zeros (v capped at
// 32000), a "-" in front for a negative value.
std::string PadNumber(double v, int width);
// Degrees as DDD then minutes MM.mm (8 characters); the sign is left to the hemisphere letter.
std::string DegreesToText(double v);
// Position text DDMM.mmN + separator + DDDMM.mmW + suffix (longitude positive west).
std::string FormatLatLon(double lat, double lon, const std::string& separator,
                         const std::string& suffix);
}  // namespace kite::map
