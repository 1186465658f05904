// The full map redraw in its fixed order and the line walk of the map in memory: feature
// filtering, colours, dotted styles, the radar box, the per-map transform and the key that
// ends a slow redraw.
#include "map/map_draw.h"

#include <algorithm>
#include <cmath>

#include "map/grids.h"
#include "map/map_files.h"
#include "map/map_lists.h"
#include "map/plot.h"
#include "map/projection.h"
#include "map/view.h"
#include "map/warnings.h"
#include "map/weather_plots.h"
#include "platform/devices.h"
#include "station/basic.h"
#include "station/station_table.h"

namespace kite::map {
using namespace station;

namespace {

int ScreenInt(float v) {
  if (std::isnan(v)) return -1000000;  // nowhere on the screen
  return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f));
}

// The screen point of a geographic point without parking far points: the map's origin may lie
// far outside a zoomed-in view while its lines cross it.
float OpenX(const World& w, float lon) {
  const auto& m = w.map;
  return (m.CenterLon - lon) * m.PixelsPerDegree * m.XStretch + 320;
}
float OpenY(const World& w, float lat) {
  const auto& m = w.map;
  return (m.CenterLat - lat) * m.PixelsPerDegree * w.display.AspectY + w.display.ScreenCenterY;
}

void RadarBox(World& w) {
  float r = w.stations.RadarRange;
  if (r == 0) return;
  auto& scr = w.screen();
  const auto& own = w.stations.record[0];
  float cx = Xval(w, static_cast<float>(RecordLongitude(own)));
  float cy = Yval(w, static_cast<float>(RecordLatitude(own)));
  float h = w.map.PixelsPerDegree * r;
  float hw = 1.3714f * h;
  int colour = w.stations.RadarMarkedOnly ? 14 : w.stations.RadarAllReports ? 12 : 8;
  int x1 = ScreenInt(cx - hw), x2 = ScreenInt(cx + hw);
  int y1 = ScreenInt(cy - h), y2 = ScreenInt(cy + h);
  scr.Box(x1, y1, x2, y2, colour);
  if (w.display.DisplayModeNumber != 2 && w.maps.FeatureDim != 0) {
    int px = std::clamp(ScreenInt(cx), 0, 639), py = std::clamp(ScreenInt(cy), 0, scr.height() - 1);
    if (px > x1 && px < x2 && py > y1 && py < y2) scr.Paint(px, py, 8, colour);
  }
}

}  // namespace

void PltLines(World& w) {
  w.error.ErrorContext = "in PltLines";
  auto& m = w.maps;
  auto& v = w.map;
  auto& scr = w.screen();
  m.RedrawAborted = false;
  if (m.RedrawMode == 0) {
    scr.Clear();
    // A cleared screen holds no cursor and no bearing lines: nothing is to be erased before
    // they are drawn again (an erasing put would draw a ring, or lines across the new map).
    v.CursorX = 0;
    v.CursorY = 0;
    v.BearingLinesShown = false;
  }
  if (m.MapLock != -1) m.CurrentMap = m.MapLock;
  if (m.FeatureAll == 0) RangeRingsAndBearing(w, true);
  ScaleSetup(w);
  RadarBox(w);
  const MapSlot* slot = m.CurrentSlot >= 0 ? &m.Slot[m.CurrentSlot] : nullptr;
  if (slot && m.FeatureAll != 0 && v.ViewRange >= 900 / slot->UnitsPerDegree && m.RedrawMode != 1) {
    if (v.ViewRange > m.ListHomeRange / 2 && m.ListHomeRange > 0) {
      float hx = Xval(w, m.ListHomeLon), hy = Yval(w, m.ListHomeLat);
      if (std::fabs(hx) < 10000 && std::fabs(hy) < 10000)
        scr.Circle(ScreenInt(hx), ScreenInt(hy),
                   ScreenInt(v.PixelsPerDegree * m.ListHomeRange / 51), 1);
    }
    if (v.WarningAreas) PlotWarningAreas(w);
    float u = slot->UnitsPerDegree;
    float sy = v.PixelsPerDegree / u, sx = sy * v.XStretch;
    float x0 = OpenX(w, slot->OriginLon + w.settings.MapShiftLon / 120000);
    float y0 = OpenY(w, slot->OriginLat + w.settings.MapShiftLat / 120000);
    // The stored y is already in screen proportions; only the pixel scale applies to it.
    float ysy = v.PixelsPerDegree / u;
    (void)sy;
    int colour = 15;
    std::uint16_t style = 0xFFFF;
    bool visible = true;
    bool pen_set = false;
    int px = 0, py = 0;
    int width = 640, height = scr.height();
    bool perspective = v.PerspectiveView;
    for (int i = 1; i <= slot->PointCount; ++i) {
      const MapPoint& p = slot->Points[i];
      if (p.X == 0) {
        int c = p.Y;
        colour = c;
        visible = true;
        if ((c == 4 || c == 7 || c == 12) && m.FeatureRoads == 0) visible = false;
        if (c == 3 && m.FeatureWater == 0) visible = false;
        if (c == 6 && m.FeatureBorders == 0) visible = false;
        if (c > 8 && (m.ShowBorders || m.FeatureDim != 0)) colour = c - 8;
        style = 0xFFFF;
        if (colour >= 8) {
          style = 0x00FF;
          if (m.FeatureRail != 0) colour = 7;
        }
        pen_set = false;
        if (w.keys.KeyInput.empty()) {
          std::string key = w.dev.keyboard->Poll();
          if (!key.empty()) {
            // The key is handled next; the stations wait for the next redraw.
            w.keys.KeyInput = key;
            m.RedrawAborted = true;
            break;
          }
        }
        continue;
      }
      float fx = p.X * sx + x0, fy = p.Y * ysy + y0;
      if (perspective) ApplyPerspective(w, fx, fy);
      int x = ScreenInt(fx), y = ScreenInt(fy);
      if (pen_set && visible) {
        bool out = (x < 0 && px < 0) || (x >= width && px >= width) || (y < 0 && py < 0) ||
                   (y >= height && py >= height);
        if (!out) scr.Line(px, py, x, y, colour, style);
      }
      px = x, py = y;
      pen_set = true;
    }
  }
  m.RedrawMode = 0;
  if (m.CurrentSlot >= 0) m.Slot[m.CurrentSlot].SlotUse += 1;
  DrawScaleLegend(w);
  if (m.MapLock != -1) {
    int bottom = static_cast<int>(336 * w.display.AspectY);
    scr.Box(1, 1, 639, bottom, 15);
  }
}

void RedrawMap(World& w) {
  // A station asked to stop (a closed window, a signal) ends without drawing again.
  if (platform::StopRequested()) return;
  auto& m = w.maps;
  auto& v = w.map;
  // A redraw that adds to the map in view (overlay plots, another map over this one) starts
  // from a clear screen when a text page is shown instead.
  if (!MapShown(w.display)) m.RedrawMode = 0;
  w.display.DisplayMode = " MP";
  m.RedrawStart = w.Now();
  v.CosCenterLat = std::cos(v.CenterLat / 57.296f);
  if (!m.KeepChoice) ChooseMap(w);
  m.KeepChoice = false;
  if (m.CurrentMap != m.PreviousMap && !m.ShowBorders) v.DetailRange = v.ViewRange;
  m.PreviousMap = m.CurrentMap;
  m.LoadRefusal.clear();
  SelectMap(w);
  if (v.ViewRange > 8192) v.ViewRange = 8192;
  bool fine = m.CurrentSlot >= 0 && m.Slot[m.CurrentSlot].UnitsPerDegree >= 2400;
  if (v.ViewRange < 0.125f && !fine) v.ViewRange = 0.125f;
  if (!(v.ViewRange >= 0.03125f)) v.ViewRange = 0.03125f;
  if (!(v.DetailRange > 0)) v.DetailRange = v.ViewRange;
  PltLines(w);
  if (!v.PerspectiveView) {
    if (m.BorderMarkers) {
      MapListBorders(w, true);
      m.BorderMarkers = false;
    }
    DrawBordersAndLabels(w);
    if (!m.ShowBorders)
      MapStatus(w,
                " DISPLAYS: B,D,H,L,P,V,F1-H     |   MENUS: Cntrls File Input Map Ops WX @Setup  ",
                12);
  }
  // The screen was cleared after the refusal was shown: the operator sees it now.
  if (!m.LoadRefusal.empty()) MapStatus(w, m.LoadRefusal, 12);
  if (v.CapGridMode != 2 && !v.PerspectiveView) DrawCapGrid(w);
  if (v.PlotMode == 2) DfFadePlot(w);
  if (!m.RedrawAborted) PlotAllStations(w);
  // The cursor still stands on a hooked station: hooking the nearest again lets it go.
  if (w.stations.HookedStation >= 0) HookNearest(w);
  if (!v.SymbolSelection.empty()) MapStatus(w, "Displaying ONLY SELECTED Symbols", 14);
  // The cursor goes to the centre first: the time-zone hint is the hour under it.
  v.CursorLat = v.CenterLat;
  v.CursorLon = v.CenterLon;
  DrawRangeHeader(w);
  MoveCursor(w);
  if (w.display.MousePresent)
    w.dev.mouse->SetPosition(320, static_cast<int>(w.display.ScreenCenterY));
  if (v.ViewRange < 128 && !m.RegionHint.empty()) {
    int row = w.display.PromptRow - 1;
    w.screen().PrintAt(row, 2, m.RegionHint, 15);
    int ch = w.screen().cell_height();
    int len = static_cast<int>(m.RegionHint.size());
    w.screen().Box(8, (row - 1) * ch, (len + 1) * 8 + 7, row * ch - 1, 15);
  }
  DrawLink(w);
}

void DrawMap(World& w) { RedrawMap(w); }

void DrawBordersAndLabels(World& w) {
  MapListBorders(w, false);
  BordersMessage(w);
  if (!w.maps.ShowBorders) PlotLabels(w);
}

}  // namespace kite::map
