// The map projection: a position to a screen point (Xval, Yval) and the position texts and padded
// numbers of the records.
#include "map/projection.h"

#include <cmath>

#include "station/basic.h"

namespace kite::map {
// The map scale keeps its values, and the mouse gives no key.
void SetMapScale(station::World&) {}
std::string MouseHandler(station::World&, const platform::MouseState&) { return {}; }

void ScaleSetup(station::World& w) {
  auto& m = w.map;
  m.CosCenterLat = std::cos(m.CenterLat / 57.296f);
  m.PixelsPerDegree = 10000.0f / m.ViewRange;
  m.XStretch = 1.3714f * m.CosCenterLat;
  m.StepUnit = m.PixelsPerDegree * w.display.AspectY;
}

float Xval(station::World& w, float lon) {
  w.error.ErrorContext = "in Xval";
  const auto& m = w.map;
  float d = m.CenterLon - lon;
  if (d / m.ViewRange > 2) return 20000;
  if (d / m.ViewRange < -2) return -20000;
  return d * m.PixelsPerDegree * m.XStretch + 320;
}

float Yval(station::World& w, float lat) {
  w.error.ErrorContext = "in Yval";
  const auto& m = w.map;
  float d = m.CenterLat - lat;
  if (d / m.ViewRange > 2) return 20000;
  if (d / m.ViewRange < -2) return -20000;
  return d * m.PixelsPerDegree * w.display.AspectY + w.display.ScreenCenterY;
}

std::string PadNumber(double v, int width) {
  if (!std::isfinite(v)) v = 0;
  if (v > 32000) v = 32000;
  double a = std::fabs(v);
  if (a > 1e9) a = 1e9;  // a capped negative value keeps a bounded digit string
  std::string digits = std::to_string(static_cast<long>(std::floor(a)));
  std::string t = station::Right("00000" + digits, width);
  if (v < 0 && !t.empty()) t[0] = '-';
  return t;
}

std::string DegreesToText(double v) {
  float a = std::fabs(static_cast<float>(v));
  float d = std::floor(a);
  float m = (a - d) * 60.0f;
  std::string minutes = PadNumber(m * 100.0f, 4);
  return PadNumber(d, 3) + minutes.substr(0, 2) + "." + minutes.substr(2, 2);
}

std::string FormatLatLon(double lat, double lon, char separator, const std::string& suffix) {
  std::string la = DegreesToText(lat).substr(1);
  std::string lo = DegreesToText(lon);
  return la + (lat >= 0 ? "N" : "S") + std::string(1, separator) + lo + (lon >= 0 ? "W" : "E") +
         suffix;
}
}  // namespace kite::map
