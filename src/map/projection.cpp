#include "map/projection.h"

namespace kite::map {
// Not built yet: the projection comes with the map issues.
void SetMapScale(core::World&) {}
std::string MouseHandler(core::World&, const platform::MouseState&) { return {}; }
}  // namespace kite::map

#include <cmath>

#include "core/basic.h"

namespace kite::map {

std::string PadNumber(double v, int width) {
  if (v > 32000) v = 32000;
  double a = std::fabs(v);
  if (a > 32000) a = 32000;
  std::string text = core::Right("00000" + std::to_string(core::Int(a)), width);
  if (v < 0 && !text.empty()) text[0] = '-';
  return text;
}

std::string DegreesToText(double v) {
  double a = std::fabs(v);
  double d = std::floor(a);
  double m = (a - d) * 60;
  std::string minutes = PadNumber(m * 100, 4);
  return PadNumber(d, 3) + core::Left(minutes, 2) + "." + core::Right(minutes, 2);
}

std::string FormatLatLon(double lat, double lon, const std::string& separator,
                         const std::string& suffix) {
  // Longitudes past the date line are shown on the other side.
  if (lon > 180) lon -= 360;
  if (lon < -180) lon += 360;
  std::string la = core::Mid(DegreesToText(lat), 2) + (lat >= 0 ? "N" : "S");
  std::string lo = DegreesToText(lon) + (lon >= 0 ? "W" : "E");
  return la + separator + lo + suffix;
}

}  // namespace kite::map
