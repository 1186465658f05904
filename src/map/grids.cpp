// The Maidenhead grid squares and locator, the CAP grid of the sectional charts and the mile
// markers along a route, drawn over the map in view.
#include "map/grids.h"

#include <algorithm>
#include <cmath>

#include "map/map_draw.h"
#include "map/overlay_data.h"
#include "map/projection.h"
#include "map/view.h"
#include "persist/install_tree.h"
#include "platform/files.h"
#include "station/basic.h"

namespace kite::map {

using station::Int;
using station::World;

namespace {

// The clamp comes before the cast because converting a float beyond the int range is undefined;
// far points still keep their side of the screen.
int Px(float v) { return static_cast<int>(std::clamp(v, -30000.0f, 30000.0f)); }

int MapBottom(World& w) { return w.screen().height() - 1; }

// Lines of constant longitude every `step` degrees, aligned to multiples of it, from the centre
// outwards until they leave the screen; `style` as for map lines.
void MeridianLines(World& w, float step, int colour, std::uint16_t style) {
  auto& scr = w.screen();
  // The first line is the multiple at or below the centre: longitude 77.3 with step 2 gives 38 * 2
  // = 76.
  float first = std::floor(w.map.CenterLon / step) * step;
  for (int dir : {1, -1}) {
    // The second direction starts at 1 so that the first line is not drawn twice. The limit of
    // 2000 ends the walk if the lines never leave the screen.
    for (int k = dir == 1 ? 0 : 1; k < 2000; ++k) {
      float lon = first + dir * k * step;
      float x = Xval(w, lon);
      if (x < 0 && dir == 1) break;  // west is to the left: growing longitude leaves at 0
      if (x > 639 && dir == -1) break;
      // A line off the opposite edge is skipped without ending the walk: at small ranges the first
      // multiple can lie outside the view while the next one is inside.
      if (x >= 0 && x <= 639) scr.Line(Px(x), 0, Px(x), MapBottom(w), colour, style);
    }
  }
}

// The same walk as MeridianLines, but growing latitude moves up, so direction 1 ends above row 0
// and direction -1 below the map's bottom.
void ParallelLines(World& w, float step, int colour, std::uint16_t style) {
  auto& scr = w.screen();
  float first = std::floor(w.map.CenterLat / step) * step;
  for (int dir : {1, -1}) {
    for (int k = dir == 1 ? 0 : 1; k < 2000; ++k) {
      float lat = first + dir * k * step;
      float y = Yval(w, lat);
      if (y < 0 && dir == 1) break;
      if (y > MapBottom(w) && dir == -1) break;
      if (y >= 0 && y <= MapBottom(w)) scr.Line(0, Px(y), 639, Px(y), colour, style);
    }
  }
}

bool ReadTreeFile(World& w, const std::string& name, std::string& text) {
  return platform::ReadWholeFile(persist::TreePath(w, name), text);
}

void LoadCapGrid(World& w) {
  auto& m = w.map;
  if (m.CapGridRead) return;
  // Set before the read, so a missing file is tried once and not at each redraw; the chart list
  // then stays empty and DrawCapGrid draws nothing.
  m.CapGridRead = true;
  std::string text;
  if (ReadTreeFile(w, "SYSTEM\\CAPGRID.dat", text)) m.CapCharts = ParseCapGrid(text);
}

}  // namespace

// Field, square and subsquare letters come from longitude and latitude in turn. For 39 N 77 W, e
// is 103: 103 / 20 gives 5, "F"; 129 / 10 gives 12, "M"; the remainder 3 / 2 gives "1" and 39 - 30
// gives "9". The longitude subsquare is (60 - 30) / 2.5 = 12, "m", and the latitude has no minutes
// left, "a".
std::string MaidenheadLocator(float lat, float lon) {
  double e = 180.0 - lon;
  std::string g;
  g += static_cast<char>(Int(e / 20) + 65);
  g += static_cast<char>(Int((lat + 90.0) / 10) + 65);
  g += static_cast<char>('0' + Int((e - 20 * Int(e / 20)) / 2));
  g += static_cast<char>('0' + Int(lat - 10 * Int(lat / 10.0)));
  // On an even longitude the subsquare is the first of its square ("a"), not one past the
  // last.
  g += static_cast<char>(Int((60 + (Int(lon / 2.0) - lon / 2.0) * 60) / 2.5) % 24 + 97);
  // Latitude subsquares are 2.5 minutes high: 39.5 leaves 30 minutes, 30 / 2.5 = 12, "m".
  g += static_cast<char>(Int((lat - Int(lat)) * 60 / 2.5) + 97);
  return g;
}

void GridSquares(World& w, bool draw) {
  const auto& m = w.map;
  std::string locator = MaidenheadLocator(m.CursorLat, m.CursorLon);
  if (draw && m.ViewRange > 0) {
    bool far = m.ViewRange >= 600;
    MeridianLines(w, far ? 20.0f : 2.0f, 1, 0xFFFF);
    ParallelLines(w, far ? 10.0f : 1.0f, 1, 0xFFFF);
  }
  w.screen().PrintAt(4, 2, locator, 15);
  MapField(w, 4, 2, 12, "GS " + locator, 14);
}

void DrawCapGrid(World& w, float map_size) {
  auto& m = w.map;
  const auto& f = w.maps;
  // The negated comparison also turns away a range that is not a number.
  if (m.CapGridMode == 2 || !(m.ViewRange > 0)) return;
  if (map_size <= 0)
    map_size = f.CurrentMap >= 1 && f.CurrentMap <= MaxMaps ? f.MapSize[f.CurrentMap] : 0;
  // Both limits must hold in automatic mode: at range 16 the map's size must be at least 128, at
  // range 8 at least 64. A size of 0 therefore draws nothing.
  if (m.CapGridMode == 0 && !(m.ViewRange <= 16 && m.ViewRange <= map_size / 8)) return;
  // Loaded only after the mode and range tests, so the file is not read until the grid is wanted.
  LoadCapGrid(w);
  if (m.CapCharts.empty()) return;
  auto& scr = w.screen();
  // The chart under the cursor numbers its cells.
  m.CursorChart = -1;
  // Lat and Lon are a chart's north-west corner and a cell is a quarter degree. A chart at 39 N
  // with 4 rows takes latitudes above 38 up to and including 39, so a shared edge belongs to one
  // of two adjoining charts. If charts overlap, the last in the list wins.
  for (std::size_t i = 0; i < m.CapCharts.size(); ++i) {
    const CapChart& c = m.CapCharts[i];
    if (m.CursorLat <= c.Lat && m.CursorLat > c.Lat - c.Rows * 0.25f && m.CursorLon <= c.Lon &&
        m.CursorLon > c.Lon - c.Columns * 0.25f)
      m.CursorChart = static_cast<int>(i);
  }
  // At these ranges the outlines and names replace the lines and cell numbers, hence the return
  // after the loop.
  if (m.ViewRange > 64) {
    for (const CapChart& c : m.CapCharts) {
      float x1 = Xval(w, c.Lon), y1 = Yval(w, c.Lat);
      float x2 = Xval(w, c.Lon - c.Columns * 0.25f), y2 = Yval(w, c.Lat - c.Rows * 0.25f);
      scr.Box(Px(x1), Px(y1), Px(x2), Px(y2), 14);
      // At least 1, because the pixel row is divided by it.
      int h = std::max(1, scr.cell_height());
      // Text cells count from 1, so adding 2 puts the name one cell inside the corner: x 80 lies
      // in column 11 and the name starts in column 12.
      int row = static_cast<int>(y1 / h) + 2, col = static_cast<int>(x1 / 8) + 2;
      if (row >= 2 && row < w.display.PromptRow - 1 && col >= 1 && col <= 80 - 6)
        scr.PrintAt(row, col, c.Name, 14);
    }
    return;
  }
  // The style is a bit pattern along the line: solid above range 16, one pixel in four at 16 and
  // below, where the lines lie further apart on the screen.
  std::uint16_t style = m.ViewRange > 16 ? 0xFFFF : 0x1111;
  // The step is half a cell, so these lines also divide each quarter-degree cell into four.
  MeridianLines(w, 0.125f, 14, style);
  ParallelLines(w, 0.125f, 14, style);
  if (m.CursorChart < 0 || m.ViewRange > 16) return;
  // Cells are numbered from 1 at the chart's top-left corner, row by row.
  const CapChart& c = m.CapCharts[static_cast<std::size_t>(m.CursorChart)];
  int h = std::max(1, scr.cell_height());
  for (int r = 0; r < c.Rows; ++r)
    for (int k = 0; k < c.Columns; ++k) {
      float x = Xval(w, c.Lon - k * 0.25f), y = Yval(w, c.Lat - r * 0.25f);
      int row = static_cast<int>(y / h) + 2, col = static_cast<int>(x / 8) + 2;
      // Skips the cell without leaving the loop, since later cells of the chart may still be in
      // view.
      if (row < 2 || row >= w.display.PromptRow - 1 || col < 1 || col > 76) continue;
      // With 4 columns, the cell at r = 1, k = 2 gets 1 * 4 + 2 + 1 = 7.
      scr.PrintAt(row, col, std::to_string(r * c.Columns + k + 1), 14);
    }
}

bool DrawMileMarkers(World& w, const std::string& answer) {
  // Kept before the file is read, so the answer remains the default even when the drawing fails.
  w.map.MileRoute = answer;
  std::string text;
  if (!ReadTreeFile(w, "SYSTEM\\MM-DATA.DAT", text)) return false;
  std::vector<MilePost> posts = ParseMileMarkers(text);
  std::string route = station::UCase(station::Trim(answer));
  auto& scr = w.screen();
  // Only the first two characters of such an answer count: "VA95?" lists the same records as
  // "VA?".
  if (!route.empty() && route.back() == '?') {
    std::string state = station::Left(route, 2);
    int row = 2, col = 1;
    for (const MilePost& p : posts) {
      if (station::Left(p.Route, 2) != state) continue;
      scr.PrintAt(row, col, station::Left(p.Route + " " + station::Trim(station::Str(p.Mile)), 15),
                  15);
      col += 16;
      // Entries start in columns 1, 17, 33, 49 and 65, five to a row; being cut to 15 characters,
      // they keep a blank between them.
      if (col > 65) {
        col = 1;
        if (++row >= w.display.PromptRow - 1) break;
      }
    }
    // True even when no record belongs to the state, because the file itself was found.
    return true;
  }
  const auto& m = w.map;
  float step = m.ViewRange <= 2 ? 2 : m.ViewRange <= 16 ? 5 : m.ViewRange <= 32 ? 10 : 20;
  // The circle shrinks as the range grows: 175 / 7 gives 25 pixels at range 7, and from about
  // range 30 it stays at 6.
  int radius = static_cast<int>(std::max(6.0f, 175 / m.ViewRange));
  // These point into posts, which must not change while they are in use.
  std::vector<const MilePost*> along;
  for (const MilePost& p : posts)
    if (p.Route == route) along.push_back(&p);
  for (float mile = 0; mile <= 900; mile += step) {
    // The first pair of consecutive records that encloses the mile places its marker.
    for (std::size_t i = 1; i < along.size(); ++i) {
      const MilePost& a = *along[i - 1];
      const MilePost& b = *along[i];
      // The minimum and maximum let the records of a route run up or down in mileage.
      if (mile < std::min(a.Mile, b.Mile) || mile > std::max(a.Mile, b.Mile)) continue;
      // Mile 15 between records at 10 and 20 gives t = 0.5, halfway between the two positions. Two
      // records with the same mile give 0, which avoids dividing by zero.
      float t = b.Mile != a.Mile ? (mile - a.Mile) / (b.Mile - a.Mile) : 0;
      float x = Xval(w, a.Lon + t * (b.Lon - a.Lon)), y = Yval(w, a.Lat + t * (b.Lat - a.Lat));
      if (x >= 0 && x <= 639 && y >= 0 && y <= MapBottom(w)) {
        scr.Circle(Px(x), Px(y), radius, 15);
        // The label ends at the x it is given, so the number stands to the left of the circle.
        dolabels(w, x - radius, y, std::to_string(static_cast<int>(mile)), 0, 7);
      }
      // Leaves even when the point was off the screen. A mile that falls exactly on a record
      // belongs to two pairs and would otherwise be marked twice.
      break;
    }
  }
  // Tells whether the route has records, not whether a marker was in view.
  bool found = !along.empty();
  return found;
}

// Only stores the mode for the next DrawCapGrid; a value other than 0 or 2 acts there as 1.
void SetCapGridMode(World& w, int mode) { w.map.CapGridMode = mode; }

}  // namespace kite::map
