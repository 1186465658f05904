#pragma once
// The position text of a station record, built from numbers the way the map's readout builds it:
// "DDMM.hhN" + table character + "DDDMM.hhW" (north and west positive), and fixed-width numbers
// with leading zeros.
#include <string>

namespace kite::receive {

// The last `width` characters of "00000" and the digits of the whole part of |v|, v capped at
// 32000; a negative value has "-" as its first character.
std::string PadNumber(double v, int width);

// 18 characters: latitude DDMM.hh with N or S, the table character, longitude DDDMM.hh with W
// (west positive) or E.
std::string FormatLatLon(double lat, double lon, char table);

}  // namespace kite::receive
