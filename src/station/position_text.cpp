// Numbers and positions as the station records write them.
#include "station/position_text.h"

#include <cmath>
#include <string>

#include "station/basic.h"

namespace kite::station {

std::string PadNumber(double v, int width) {
  if (!std::isfinite(v)) v = 0;
  if (v > 32000) v = 32000;
  double a = std::fabs(v);
  if (a > 1e9) a = 1e9;  // a capped negative value keeps a bounded digit string
  std::string digits = std::to_string(static_cast<long>(std::floor(a)));
  // Right keeps the end, so a number wider than `width` loses its leading digits.
  std::string t = Right("00000" + digits, width);
  // The sign overwrites the first character and the width holds: -5 at width 3 turns "005" into
  // "-05".
  if (v < 0 && !t.empty()) t[0] = '-';
  return t;
}

std::string DegreesToText(double v) {
  float a = std::fabs(static_cast<float>(v));
  float d = std::floor(a);
  float m = (a - d) * 60.0f;
  // Hundredths of a minute are cut, not rounded; 38.5 gives "3000" here and "03830.00" in all.
  std::string minutes = PadNumber(m * 100.0f, 4);
  return PadNumber(d, 3) + minutes.substr(0, 2) + "." + minutes.substr(2, 2);
}

std::string FormatLatLon(double lat, double lon, char separator, const std::string& suffix) {
  // Latitude takes two degree digits, so the first of three is dropped: "03830.00" becomes
  // "3830.00".
  std::string la = DegreesToText(lat).substr(1);
  std::string lo = DegreesToText(lon);
  return la + (lat >= 0 ? "N" : "S") + std::string(1, separator) + lo + (lon >= 0 ? "W" : "E") +
         suffix;
}

}  // namespace kite::station
