// The projection of positions to the screen and back, the perspective plane, the mouse, the
// great-circle readout and the position texts.
#include "map/projection.h"

#include <algorithm>
#include <cmath>

#include "map/view.h"
#include "station/basic.h"
#include "station/position_text.h"

namespace kite::map {

// Keeps a linear map scale around the centre position and converts both ways between positions and
// pixels, with an optional perspective step applied to finished screen points. ScaleSetup caches
// the scale from centre latitude and range and must run again when either changes, before Xval,
// Yval or ScreenToMap are used. The mouse handler turns pointer moves into cursor positions and
// clicks into key strings. The distance and readout functions use none of this state.
void SetMapScale(station::World& w) {
  auto& m = w.map;
  float aspect = w.display.AspectY;
  m.PerspDepth = 700.0f * aspect;
  // The gain is built from the depth, so the depth has to be set first.
  m.PerspGain = aspect * m.PerspDepth * 350.0f / 4.0f;
}

void ScaleSetup(station::World& w) {
  auto& m = w.map;
  m.CosCenterLat = std::cos(m.CenterLat / 57.296f);
  // The range must not be zero here. Range 100 gives 100 pixels per degree.
  m.PixelsPerDegree = 10000.0f / m.ViewRange;
  m.XStretch = 1.3714f * m.CosCenterLat;
  m.StepUnit = m.PixelsPerDegree * w.display.AspectY;
}

float Xval(station::World& w, float lon) {
  w.error.ErrorContext = "in Xval";
  const auto& m = w.map;
  float d = m.CenterLon - lon;
  // Points over two ranges away get a fixed value, beyond the 8000 limit at which DrwUnit drops
  // symbols. With centre longitude 84, centre latitude 60 and range 100, longitude 83 lands at 320
  // + 68.6.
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

void ApplyPerspective(station::World& w, float& x, float& y) {
  const auto& m = w.map;
  float cy = w.display.ScreenCenterY;
  // The cap keeps y clear of PerspDepth, where the division would blow up. With AspectY 1 and
  // ScreenCenterY 175, y = 350 stays put, while y = 0 becomes 262.5 and x moves halfway to 320.
  if (y > 360) y = 360;
  float y2 = m.PerspGain / (m.PerspDepth - y) + cy;
  x = 320 + (x - 320) * (y2 - cy) / cy;
  y = y2;
}

// Exact inverse of the flat projection only; perspective is not undone.
void ScreenToMap(station::World& w, float x, float y, float& lat, float& lon) {
  const auto& m = w.map;
  lon = m.CenterLon - (x - 320) / (m.PixelsPerDegree * m.XStretch);
  lat = m.CenterLat - (y - w.display.ScreenCenterY) / (m.PixelsPerDegree * w.display.AspectY);
}

std::string MouseHandler(station::World& w, const platform::MouseState& mouse) {
  auto& m = w.map;
  const auto& d = w.display;
  bool map_view = d.DisplayMode == " MP";
  // The cursor follows the pointer on the map; list pages keep their text.
  if (mouse.x != m.MouseX || mouse.y != m.MouseY) {
    m.MouseX = mouse.x;
    m.MouseY = mouse.y;
    if (map_view && m.PixelsPerDegree > 0 && m.XStretch != 0) {
      ScreenToMap(w, static_cast<float>(mouse.x), static_cast<float>(mouse.y), m.CursorLat,
                  m.CursorLon);
      MoveCursor(w);
    }
  }
  if ((mouse.buttons & 3) == 0) return {};
  // A held button repeats its key no faster than five times a second.
  float now = w.Now();
  if (station::SinceAbs(now, m.MouseKeyTime) <= 0.2f) return {};
  m.MouseKeyTime = now;
  int row = mouse.y / std::max(1, d.CellHeight) + 1;
  if (mouse.buttons & 2) {
    if (!map_view) {
      m.MouseListRow = row;
      return platform::ExtendedKey(platform::scan::kHome);
    }
    auto& scr = w.screen();
    scr.PrintAt(d.TextRows / 2 + 1, 26, "ZOOM .1 .2 .5  1  2  4  8  16", 14);
    scr.Box(186, static_cast<int>(168 * d.AspectY), 440, static_cast<int>(182 * d.AspectY), 14);
    // Repeated presses keep the centre of the first one, although the pointer has since moved to
    // the bar.
    if (!m.ZoomCentreTaken) {
      m.ZoomLat = m.CursorLat;
      m.ZoomLon = m.CursorLon;
      m.ZoomCentreTaken = true;
    }
    m.ZoomBarOpen = true;
    return "c";
  }
  if (!map_view) m.MouseListRow = row;
  if (m.ZoomBarOpen) {
    m.ZoomBarOpen = false;
    m.ZoomCentreTaken = false;
    // Each 24 pixels is a factor of two: x = 320 leaves the range alone, x = 340 doubles it.
    m.ViewRange *= std::pow(2.0f, std::floor((mouse.x - 312) / 24.0f));
    m.CursorLat = m.ZoomLat;
    m.CursorLon = m.ZoomLon;
    return platform::ExtendedKey(platform::scan::kHome);
  }
  if (map_view && mouse.x < 104 && mouse.y < 42 * d.AspectY) return "P";
  return "\r";
}

void DistanceAndBearing(double lat1, double lon1, double lat2, double lon2, double& distance,
                        double& bearing) {
  constexpr double kRad = 57.2958;
  distance = 0;
  bearing = 0;
  if (lon1 == lon2) {
    distance = std::fabs(lat1 - lat2) * 60;
    return;
  }
  double a1 = lat1 / kRad, a2 = lat2 / kRad, dl = (lon2 - lon1) / kRad;
  double k = std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(dl);
  // Rounding can carry k a hair past 1 for points very close together.
  k = std::clamp(k, -1.0, 1.0);
  double s = std::sqrt(1 - k * k);
  // The sine is a divisor below; at zero both results stay 0.
  if (s == 0) return;
  // The bracket is the arc cosine of k, and 60 miles go to a degree. From 0, 0 to longitude 1 on
  // the equator the distance is 60 and the bearing 270, as west is positive.
  distance = kRad * 60 * (90 / kRad - std::atan(k / s));
  double cb = (std::sin(a2) - std::sin(a1) * k) / (std::cos(a1) * s);
  cb = std::clamp(cb, -1.0, 1.0);
  double b = kRad * (90 / kRad - std::atan(cb / std::sqrt(1 - cb * cb)));
  bearing = lon2 > lon1 ? 360 - b : b;
}

std::string BearingReadout(double bearing, double distance, bool metric) {
  double d;
  std::string unit;
  if (metric) {
    d = distance * 1.8516;
    unit = "km";
    if (d < 1.6) {
      d *= 1000;
      unit = "m ";
    }
  } else {
    d = distance * 1.1508;
    unit = "mi";
    if (d < 0.2) {
      d *= 5280;
      unit = "ft";
    }
  }
  // Character 248 is the degree sign in the PC character set. The number is cut to five
  // characters, not rounded.
  return station::PadNumber(bearing, 3) + static_cast<char>(248) +
         station::Left(station::LTrim(station::Str(d)), 5) + unit;
}

}  // namespace kite::map
