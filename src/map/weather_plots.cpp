// The weather-service zones, the interpolated wind field and the DF fade plot, drawn over the
// map in view.
#include "map/weather_plots.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "map/overlay_data.h"
#include "map/plot.h"
#include "map/projection.h"
#include "persist/install_tree.h"
#include "platform/files.h"
#include "station/basic.h"
#include "station/station_table.h"

namespace kite::map {

using station::World;

namespace {
// Draws three independent layers over the current view, using its projection and scale. Zones come
// from a text file and become circles; winds are collected from station records into screen
// vectors and averaged at each grid point; DF reports are drawn strength by strength through the
// general station drawing, steered by the plot mode.
int Px(float v) {
  return std::isnan(v) ? 30000 : static_cast<int>(std::clamp(v, -30000.0f, 30000.0f));
}
}  // namespace

bool DrawZones(World& w) {
  std::string text;
  if (!platform::ReadWholeFile(persist::TreePath(w, "NWSzones.txt"), text)) return false;
  // The file was read, so the result stays true though nothing can be scaled.
  if (!(w.map.ViewRange > 0)) return true;
  for (const Zone& z : ParseZones(text)) {
    float r = z.Radius * 175 / w.map.ViewRange;
    // The file's longitudes have the opposite sign to the map's, where west is positive.
    float x = Xval(w, -z.Lon), y = Yval(w, z.Lat);
    if (!(r >= 0) || r > 8000 || std::fabs(x) > 8000 || std::fabs(y) > 8000) continue;
    w.screen().Circle(Px(x), Px(y), static_cast<int>(r), 15);
  }
  return true;
}

void DrawWindField(World& w) {
  struct Wind {
    float x, y, m, a;
  };
  constexpr int kMaxWinds = station::MaxStations / 4;
  std::array<Wind, kMaxWinds> winds{};
  int count = 0;
  const auto& t = w.stations;
  for (int i = 0; i <= t.StationCount && i < station::MaxStations && count < kMaxWinds; ++i) {
    const auto& r = t.record[i];
    if (!station::OneOf(r.At(37), "$(*:<@QT_egptw{W")) continue;
    float speed = static_cast<float>(station::Val(r.ColsView(42, 3)));
    float course = static_cast<float>(station::Val(r.ColsView(38, 3)));
    Wind& k = winds[count++];
    k.x = Xval(w, static_cast<float>(station::RecordLongitude(r)));
    k.y = Yval(w, static_cast<float>(station::RecordLatitude(r)));
    // The logarithm keeps strong winds short: speed 10 gives about 22 pixels, calm gives 0.
    k.m = speed != 0 ? 9 * std::log(speed + 2) : 0;
    k.a = (90 - course) / 57.3f;
  }
  auto& scr = w.screen();
  const float cos_lat = w.map.CosCenterLat != 0 ? w.map.CosCenterLat : 1;
  for (int y = 16; y <= 316; y += 24)
    for (int x = 20; x <= 620; x += 30) {
      double sw = 0, su = 0, sv = 0;
      for (int k = 0; k < count; ++k) {
        double dx = x - winds[k].x, dy = y - winds[k].y;
        double d2 = dx * dx + dy * dy;
        if (d2 == 0 || !std::isfinite(d2)) continue;  // a station on the grid point adds no term
        // Weights fall with the square of the pixel distance: a station 10 pixels away counts four
        // times one at 20.
        sw += 1 / d2;
        su += std::cos(winds[k].a) * winds[k].m / cos_lat / d2;
        // Negated because screen y grows downward.
        sv += -std::sin(winds[k].a) * winds[k].m / d2;
      }
      // Without any usable station the point gets its dot but no line.
      if (sw != 0)
        scr.Line(x, y, Px(static_cast<float>(x + su / sw)), Px(static_cast<float>(y + sv / sw)), 7);
      scr.Circle(x, y, 1, 9);
    }
}

void DfFadePlot(World& w) {
  auto& m = w.map;
  const auto& t = w.stations;
  m.PlotMode = 2;
  // Strength 10 is stored as the digit '0'. Rising order draws stronger reports over weaker ones.
  for (int s = std::max(1, m.DfPlotFirst); s <= std::min(10, m.DfPlotLast); ++s) {
    char digit = s == 10 ? '0' : static_cast<char>('0' + s);
    for (int i = 0; i <= t.StationCount && i < station::MaxStations; ++i) {
      const auto& r = t.record[i];
      if (r.ColsView(38, 3) != "DFS" || r.At(41) != digit) continue;
      float ring = 0;
      DrwUnit(w, ring, i, m.SymbolSelection, s, 0);
    }
  }
  m.PlotMode = 3;
}

}  // namespace kite::map
