// The operator's view of the map: the cursor and its readout, zoom, pan, preset and fitted
// views, range rings with the bearing readout, and the header and legend fields.
#include "map/view.h"

#include <algorithm>
#include <cmath>

#include "map/map_draw.h"
#include "map/projection.h"
#include "station/basic.h"
#include "station/position_text.h"
#include "station/station_table.h"

namespace kite::map {

using station::Int;
using station::LTrim;
using station::Str;
using station::World;

namespace {

// A longitude as the operator reads it: east or west of Greenwich, never past 180.
float ShownLongitude(float lon) {
  if (lon > 180) lon -= 360;
  if (lon < -180) lon += 360;
  return lon;
}

bool CursorDrawable(const World& w, float x, float y) {
  // The 9x7 cursor image is put 4 pixels left and 3 above its point, so these limits keep it whole
  // inside the map. The off-map marker -50 and NaN both fail the test.
  return x > 4 && x < 635 && y > 3 && y < 343 * w.display.AspectY;
}

void PutCursor(World& w, float x, float y) {
  // Drawing and erasing are the same XOR call, so both must reach the same decision here for the
  // same point.
  if (!CursorDrawable(w, x, y)) return;
  if (w.map.CursorImage.width == 0) CaptureCursorImage(w);
  w.screen().PutImage(static_cast<int>(x) - 4, static_cast<int>(y) - 3, w.map.CursorImage,
                      platform::DrawOp::kXor);
}

// The text row (1-based) that holds the pixel row y on the current screen.
int RowOfPixel(World& w, float y) {
  // With 14-pixel cells, y = 28 gives row 3; with 8-pixel cells it gives row 4.
  return static_cast<int>(y) / std::max(1, w.screen().cell_height()) + 1;
}

// A row given for the 25-row screen, on the screen in use.
int RowOf25(World& w, int row) { return RowOfPixel(w, static_cast<float>((row - 1) * 14)); }

// The cursor moves to the new centre before the drawing, so nothing drawn from CursorLat/CursorLon
// still refers to the old view.
void RedrawView(World& w) {
  auto& m = w.map;
  m.CursorLat = m.CenterLat;
  m.CursorLon = m.CenterLon;
  DrawMap(w);
}

}  // namespace

// Cells are 8 pixels wide, so row 4, column 2, width 12 with 14-pixel cells frames x 8 to 103 and
// y 42 to 55. A negative frame colour leaves the frame out.
void MapField(World& w, int row, int col, int width, const std::string& text, int frame_colour,
              int text_colour) {
  if (w.display.Quiet != 0 || w.map.GraphicsOff) return;
  auto& scr = w.screen();
  std::string shown = station::Left(text, width);
  // The padding wipes what a longer earlier text left in the field.
  shown += station::Space(width - static_cast<int>(shown.size()));
  scr.PrintAt(row, col, shown, text_colour);
  int ch = scr.cell_height();
  if (frame_colour >= 0)
    scr.Box((col - 1) * 8, (row - 1) * ch, (col - 1 + width) * 8 - 1, row * ch - 1, frame_colour);
}

void CaptureCursorImage(World& w) {
  // Drawn once in a corner of the page, captured, and the corner put back as it was.
  auto& scr = w.screen();
  platform::Image under = scr.Capture(0, 0, 8, 6);
  // Colour 0 around the ring changes nothing under XOR, so only the ring itself shows on the map.
  scr.FillBox(0, 0, 8, 6, 0);
  scr.Circle(4, 3, 4, 14);
  w.map.CursorImage = scr.Capture(0, 0, 8, 6);
  scr.PutImage(0, 0, under, platform::DrawOp::kCopy);
}

void MoveCursor(World& w) {
  auto& m = w.map;
  const auto& d = w.display;
  // A text page in view keeps its rows: the cursor and its readout belong to the map.
  if (m.GraphicsOff || !station::MapShown(d)) return;
  // This XOR erases the old cursor. CursorX and CursorY must still be the point where it was
  // drawn, or a second cursor would appear instead.
  PutCursor(w, m.CursorX, m.CursorY);
  // Longitude counts positive to the west, so a cursor with a smaller longitude than the centre
  // lands right of x = 320.
  float x = (m.CenterLon - m.CursorLon) * m.PixelsPerDegree * m.XStretch + 320;
  float y = m.PixelsPerDegree * (m.CenterLat - m.CursorLat) * d.AspectY + d.ScreenCenterY;
  // Written as a negated comparison so that NaN also becomes -50, the value RangeRingsAndBearing
  // tests for.
  if (!(std::fabs(x) <= 10000)) x = -50;
  if (!(std::fabs(y) <= 10000)) y = -50;
  // Perspective would shift the -50 marker to some other value, so marked points are left out.
  if (m.PerspectiveView && x != -50 && y != -50) ApplyPerspective(w, x, y);
  m.CursorX = x;
  m.CursorY = y;
  PutCursor(w, x, y);

  std::string lat_text, lon_text;
  float lon = ShownLongitude(m.CursorLon);
  if (w.settings.XmtFormat == 10) {
    lat_text = station::Left(Str(m.CursorLat), 8);
    lon_text = station::Left(Str(lon), 8);
  } else {
    // The text is split by position: characters 1 to 8 are the latitude, the ninth is skipped, and
    // the longitude starts at the tenth.
    std::string t = station::FormatLatLon(m.CursorLat, lon, '/');
    lat_text = station::Left(t, 8);
    lon_text = station::Mid(t, 10, 9);
  }
  auto& scr = w.screen();
  scr.PrintAt(2, 3, station::Left(lat_text + station::Space(8), 8), 15);
  scr.PrintAt(3, 2, station::Left(lon_text + station::Space(9), 9), 15);
}

void StepCursor(World& w, char digit) {
  auto& m = w.map;
  float unit = m.PixelsPerDegree * w.display.AspectY;
  if (!(unit > 0)) return;
  // The step is 20 pixels of screen height in degrees: at 40 pixels per degree it is 0.5. The same
  // number of degrees is used east and west.
  float step = 20 / unit;
  switch (digit) {
    case '8':
      m.CursorLat += step;
      break;
    case '2':
      m.CursorLat -= step;
      break;
    case '4':
      m.CursorLon += step;
      break;
    case '6':
      m.CursorLon -= step;
      break;
    default:
      return;
  }
  MoveCursor(w);
}

void CursorHome(World& w) {
  w.map.CursorLat = w.map.CenterLat;
  w.map.CursorLon = w.map.CenterLon;
  MoveCursor(w);
}

void ZoomView(World& w, float factor) {
  auto& m = w.map;
  m.ViewRange *= factor;
  m.DetailRange *= factor;
  // Centre and cursor now coincide, the state RedrawView sets up for the other view changes.
  m.CenterLat = m.CursorLat;
  m.CenterLon = m.CursorLon;
  DrawMap(w);
}

void ScaleAboutCentre(World& w, float factor) {
  auto& m = w.map;
  m.CursorLat = m.CenterLat;
  m.CursorLon = m.CenterLon;
  m.ViewRange *= factor;
  m.DetailRange *= factor;
}

void CentreOnLocator(World& w, float lat, float lon) {
  auto& m = w.map;
  m.CenterLat = lat;
  m.CenterLon = lon;
  // A range of 100 becomes 64, 128 to 512 stay as they are, and 2000 becomes 512. The detail range
  // is not touched.
  if (m.ViewRange < 128) m.ViewRange = 64;
  if (m.ViewRange > 512) m.ViewRange = 512;
}

void NoteReplayCall(World& w, const std::string& call) { w.map.ReplayCall = call; }

void PanView(World& w, int dx, int dy) {
  auto& m = w.map;
  // At range 60, dx = 1 lowers the centre longitude by 2 degrees, which is east, and dy = -1
  // raises the latitude by 1.
  m.CenterLon -= static_cast<float>(dx) * m.ViewRange / 30;
  m.CenterLat -= static_cast<float>(dy) * m.ViewRange / 60;
  RedrawView(w);
}

station::SavedView* PresetSlot(World& w, int n) {
  // Slots 3, 5, 7 and 9 map to indexes 0 to 3. The pointer leads into the settings themselves, so
  // writing through it changes the stored view.
  if (n < 3 || n > 9 || n % 2 == 0) return nullptr;
  return &w.settings.SavedViews[(n - 3) / 2];
}

void SetPresetView(World& w, int n) {
  if (n < 1 || n > 9) return;
  auto& m = w.map;
  const station::SavedView* slot = PresetSlot(w, n);
  // A latitude of 0 marks a slot with nothing saved; preset 1 and the even numbers have no slot
  // and also take the computed range.
  if (slot && slot->lat != 0) {
    m.CenterLat = slot->lat;
    m.CenterLon = slot->lon;
    m.ViewRange = slot->range;
  } else {
    // Presets 9, 7, 5, 3 and 1 give ranges 2, 16, 128, 1024 and 8192.
    m.ViewRange = static_cast<float>(Int(std::pow(2.0, 1 + (9 - n) * 1.5)));
    m.CenterLat = w.own.OwnLat;
    m.CenterLon = w.own.OwnLon;
  }
  m.DetailRange = m.ViewRange;
  RedrawView(w);
}

void FitViewToStations(World& w) {
  auto& t = w.stations;
  // The extremes start inverted so that the first station with a position replaces them.
  double max_lat = -90, min_lat = 90, max_lon = -180, min_lon = 180;
  int counted = 0;
  for (int i = 0; i <= t.StationCount && i < station::MaxStations; ++i) {
    double lat = station::RecordLatitude(t.record[i]), lon = station::RecordLongitude(t.record[i]);
    // A zero in either coordinate counts as no position; otherwise such records would stretch the
    // view to the equator or Greenwich.
    if (lat == 0 || lon == 0) continue;
    max_lat = std::max(max_lat, lat);
    min_lat = std::min(min_lat, lat);
    max_lon = std::max(max_lon, lon);
    min_lon = std::min(min_lon, lon);
    ++counted;
  }
  // Fewer than three stations with a position give no extent worth fitting.
  if (counted <= 2) return;
  double h = (max_lat - min_lat) / 2, wd = (max_lon - min_lon) / 2;
  // The half-extent that needs the wider view sets the size. The added 1 keeps the logarithm from
  // going below zero when the stations share one spot.
  double x = 1.3 * h >= wd ? 1 + 60 * h : 1 + 36 * wd;
  auto& m = w.map;
  // Rounds up to a power of two: half-extents of 2 degrees each way give x = 121, whose logarithm
  // 6.9 becomes 7, so the range is 128.
  m.ViewRange = static_cast<float>(std::pow(2.0, Int(std::log(x) / std::log(2.0)) + 1));
  m.CenterLat = static_cast<float>(min_lat + h);
  m.CenterLon = static_cast<float>(min_lon + wd);
  RedrawView(w);
}

void ApplyRangeLimits(World& w, float map_units_per_degree) {
  float& r = w.map.ViewRange;
  if (r > 8192) r = 8192;
  // A range of 0.05 becomes 0.125 on a map of 1200 units per degree but stays 0.05 on one of 2400.
  if (r < 0.125f && map_units_per_degree < 2400) r = 0.125f;
  if (r < 0.03125f) r = 0.03125f;
}

void RangeRingsAndBearing(World& w, bool rings) {
  w.error.ErrorContext = "RR";
  auto& m = w.map;
  const auto& d = w.display;
  if (m.GraphicsOff) return;
  auto& scr = w.screen();
  int cy = static_cast<int>(d.ScreenCenterY);
  // Converting NaN or a float outside int's range is undefined, so far-off points are held at
  // 30000 pixels first.
  auto pixel = [](float v) {
    return std::isnan(v) ? 30000 : static_cast<int>(std::clamp(v, -30000.0f, 30000.0f));
  };
  // The previous pair of lines is overdrawn in colour 0 from its stored end points, before the
  // rings, so that the erasing does not cut into them.
  if (m.BearingLinesShown) {
    scr.Line(320, cy, pixel(m.BearingCursorX), pixel(m.BearingCursorY), 0, 0x00FF);
    scr.Line(320, cy, pixel(m.BearingPointX), pixel(m.BearingPointY), 0);
    m.BearingLinesShown = false;
  }
  bool metric = w.settings.MetricUnits != 0;
  if (rings) {
    float range = metric ? m.ViewRange * 1.61f : m.ViewRange;
    int h = std::max(1, scr.cell_height());
    for (int i = 1; i <= 4; ++i) {
      // The radii are multiples of the first: if the scale times the range is 10200, the rings are
      // 50, 100, 150 and 200 pixels. At range 64 their labels read 16, 32, 48 and 64.
      int radius = static_cast<int>(i * m.PixelsPerDegree * m.ViewRange / 204);
      scr.Circle(320, cy, radius, i < 4 ? 8 : 7);
      int row = static_cast<int>(std::lround((i * 36 * d.AspectY + d.ScreenCenterY) / h));
      scr.PrintAt(row, 39, Str(static_cast<double>(Int(range * i / 4))), 7);
    }
  }
  double distance, bearing;
  DistanceAndBearing(m.CenterLat, m.CenterLon, m.CursorLat, m.CursorLon, distance, bearing);
  // Takes the same twelve cells as the time-zone hint of DrawRangeHeader, so whichever is drawn
  // later shows.
  MapField(w, 4, 2, 12, BearingReadout(bearing, distance, metric), 9);
  // Kept because the cursor may have moved by the next call, which must erase this line and not
  // one to the new place.
  m.BearingCursorX = m.CursorX;
  m.BearingCursorY = m.CursorY;
  if (m.CursorX != -50 && m.CursorY != -50) {
    scr.Line(320, cy, pixel(m.CursorX), pixel(m.CursorY), 7, 0x00FF);
  } else {
    // Nothing was drawn towards the cursor: erasing draws over the centre only.
    m.BearingCursorX = 320;
    m.BearingCursorY = static_cast<float>(cy);
  }
  float px = 320, py = static_cast<float>(cy);
  // With a bearing of exactly 0 the pointer stays at the centre and its line shrinks to a point.
  if (bearing != 0) {
    // For a positive range the length is a quarter of it.
    double length = std::min(m.ViewRange / 4.0, 8.0 * m.ViewRange);
    // Turns a compass bearing into an angle counted from east: bearing 90 gives 0, so the whole
    // length goes into longitude, which is subtracted because west is positive.
    double a = (90 - bearing) / 57.3;
    double d_lat = std::sin(a) * length / 60;
    double d_lon = std::cos(a) / (m.CosCenterLat * 60) * length;
    px = Xval(w, static_cast<float>(m.CenterLon - d_lon));
    py = Yval(w, static_cast<float>(m.CenterLat + d_lat));
  }
  scr.Line(320, cy, pixel(px), pixel(py), 14);
  m.BearingPointX = px;
  m.BearingPointY = py;
  m.BearingLinesShown = true;
}

void DrawRangeHeader(World& w) {
  auto& m = w.map;
  const auto& d = w.display;
  if (m.GraphicsOff || d.Quiet != 0) return;
  auto& scr = w.screen();
  int ch = scr.cell_height();
  std::string text;
  if (w.settings.MetricUnits != 0) {
    // Ranges above 4 are scaled to whole figures, 64 showing 120 and 128 showing 240; smaller ones
    // are doubled and keep their fraction.
    double km = m.ViewRange > 4 ? static_cast<double>(Int(m.ViewRange * 1.87505)) : m.ViewRange * 2;
    text = "KiloM" + Str(km);
  } else {
    std::string r = LTrim(Str(m.ViewRange));
    text = "Range" + (r.size() < 4 ? station::Space(4 - static_cast<int>(r.size())) + r
                                   : station::Left(r, 4));
  }
  // The frame's top edge runs along the first pixel row of row 1: in 8-pixel cells the glyphs
  // use that row, so there the frame is drawn first and the text over it.
  if (ch == 8) scr.Box(0, 0, 82, 3 * ch, 12);
  scr.PrintAt(1, 2, text, 15);
  if (ch != 8) scr.Box(0, 0, 82, 3 * ch, 12);

  // The nominal hour in the time zone under the cursor.
  long hour = static_cast<long>(w.clock().Timer() / 3600);
  // Each 15 degrees, centred on its meridian, is one hour. At clock hour 3 with TimeZone 0 and the
  // cursor at 75 west, 3 - 0 - 5 gives -2, shown as 2200.
  long h = hour - static_cast<long>(w.settings.TimeZone) - Int((m.CursorLon + 7.5) / 15);
  // The remainder of a negative number is negative in C++, hence the added 24.
  h = ((h % 24) + 24) % 24;
  // White in the yellow frame, as the bearing readout sharing the field: in 8-pixel cells the
  // frame covers the glyphs' top and bottom rows, and yellow glyphs would run into it.
  MapField(w, 4, 2, 12, "TZ = " + station::PadNumber(static_cast<double>(h * 100), 4), 14);

  if (!m.PerspectiveView) return;
  scr.FillBox(584, 14, 640, 340, 8);
  scr.PrintAt(RowOf25(w, 21), 74, "   000", 15);
  scr.PrintAt(RowOf25(w, 3), 74, "ALT(ft)", 15);
  scr.PrintAt(RowOf25(w, 5), 75, "[ =UP", 15);
  scr.PrintAt(RowOf25(w, 6), 75, "] =DN", 15);
  for (int i = 0; i <= 4; ++i) {
    // The five lines run upward from 294 to 70 before aspect scaling. At detail range 64 the upper
    // four read 16000 to 64000; the lowest has the fixed 000 printed above.
    float y = (294 - 56 * i) * d.AspectY;
    scr.Line(0, static_cast<int>(y), 639, static_cast<int>(y), 7);
    double feet = i * static_cast<double>(m.DetailRange) * 250;
    if (i > 0 && feet < 999999) scr.PrintAt(RowOfPixel(w, y - 1), 74, Str(Int(feet)), 15);
  }
}

void DrawScaleLegend(World& w) {
  auto& m = w.map;
  const auto& d = w.display;
  if (m.GraphicsOff || d.Quiet != 0) return;
  auto& scr = w.screen();
  int ch = scr.cell_height();
  int row = d.PromptRow - 1;
  bool metric = w.settings.MetricUnits != 0;
  double range = metric ? m.ViewRange * 1.609 : m.ViewRange;
  std::string legend =
      " <--- " + station::Left(Str(range), 5) + (metric ? " Kilometers" : " Statute Mi") + " ---> ";
  scr.PrintAt(row, 40, legend, 15);
  // The frames enclose two text rows, the legend's and the prompt row below it.
  int top = (d.PromptRow - 2) * ch, bottom = d.PromptRow * ch - 1;
  scr.Box(320, top, 511, bottom, 14);

  // The switches the FEATURES menu and the label key set, which the map drawing reads.
  const auto& f = w.maps;
  std::string off;
  if (f.FeatureAll == 0) off += "A ";
  if (f.FeatureBorders == 0) off += "B ";
  if (f.FeatureCalls == 0) off += "C ";
  if (f.FeatureHeadings == 0) off += "H ";
  if (f.LabelColor == 0) off += "L ";
  if (f.FeatureRoads == 0) off += "R ";
  if (f.FeatureWater == 0) off += "W ";
  // With every switch on, nothing is written here.
  if (!off.empty()) MapField(w, 1, 12, 43, "Features OFF = " + off, 14, 14);

  // Half the count is shown as the percentage, so 100 entries read 50%.
  scr.PrintAt(row, 65, " Track Mem" + Str(static_cast<double>(w.track.TrackCount / 2)) + "% ", 15);
  scr.Box(516, top, 639, bottom, 11);
}

void WidenViewTo(station::World& w, float range) {
  auto& m = w.map;
  // Returning here also leaves the detail range alone. Nothing is redrawn, so that is up to the
  // caller.
  if (m.ViewRange >= range) return;
  m.ViewRange = range;
  m.DetailRange = std::max(m.DetailRange, range);
}

}  // namespace kite::map
