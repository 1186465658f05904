#pragma once
// Numbers and positions as the station records write them: fixed-width numbers with leading
// zeros, degrees and minutes, and the 18-character position text.
#include <string>

namespace kite::station {

// The last `width` characters of "00000" and the digits of the whole part of |v|, v capped at
// 32000; a negative value has "-" as its first character.
std::string PadNumber(double v, int width);
// Degrees as three digits and minutes as "MM.hh" (7 characters); the sign is left to the
// hemisphere letter.
std::string DegreesToText(double v);
// The position text of a station record: latitude DDMM.hh with N or S, the separator (the
// symbol table character), longitude DDDMM.hh with W (west positive) or E, then the suffix.
std::string FormatLatLon(double lat, double lon, char separator, const std::string& suffix = "");

}  // namespace kite::station
