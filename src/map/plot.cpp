// Station plotting: a station record read back from its columns and drawn on the map with its
// symbol or ambiguity circle, course line, dead-reckoned point, area figure, storm radii, DF
// bearing, label and range circle; the whole table, stepping, hooking and the waypoint link.
#include "map/plot.h"

#include <algorithm>
#include <cmath>

#include "map/projection.h"
#include "map/symbols.h"
#include "map/view.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "station/time_stamps.h"

namespace kite::map {

using station::Instr;
using station::Int;
using station::Mid;
using station::MidView;
using station::OneOf;
using station::StationRecord;
using station::Val;
using station::World;

namespace {

// Turns one fixed-column station record into drawing calls, through a fixed sequence of steps in
// DrwUnit that whole-table plotting and stepping share. Colour, position and extensions are
// decoded from the record, the screen point is then moved by ambiguity, dead reckoning and
// perspective, and symbol, course line and label start from the moved point. The map state in
// w.map carries mode, selection and scale between calls, and the last course line so that a
// highlighted draw can erase it. The small setters change only that state, which shows at the next
// draw. Longitudes count positive to the west, so a smaller longitude lies further right.
constexpr float kRad = 57.3f;

// A value read from record columns; a field holding "%" (garbled) counts as 0.
float FieldValue(const StationRecord& r, int col, int len) {
  std::string_view f = r.View().substr(col - 1, len);
  for (char ch : f)
    if (ch == '%') return 0;
  return static_cast<float>(Val(f));
}

// The screen point reached from (lat, lon) after `length` nautical miles along `bearing`.
void PointAlong(World& w, float lat, float lon, float bearing, float length, float& x, float& y) {
  // Bearings run clockwise from north while sine and cosine want the angle from east, hence 90
  // minus the bearing. With the map centred on the equator, bearing 90 over 60 miles leaves the
  // latitude alone and takes one degree off the longitude, which is one degree east.
  float a = (90 - bearing) / kRad;
  float d_lat = std::sin(a) * length / 60;
  float d_lon = std::cos(a) / (w.map.CosCenterLat * 60) * length;
  x = Xval(w, lon - d_lon);
  y = Yval(w, lat + d_lat);
}

// A screen coordinate held to what a line can reach; a point at a pole's infinity is far off.
int Pixel(float v) {
  // NaN has to be caught first: clamp would pass it through, and converting it to int is
  // undefined.
  if (std::isnan(v)) return 30000;
  return static_cast<int>(std::clamp(v, -30000.0f, 30000.0f));
}

void DrawCircle(World& w, float x, float y, float radius, int colour) {
  // Written as a negation so that a NaN radius is refused too. The upper limit keeps the
  // conversion to int in range.
  if (!(radius >= 0) || radius > 100000) return;
  w.screen().Circle(Pixel(x), Pixel(y), static_cast<int>(radius), colour);
}

// The storm class of two record characters: its colour (TD 9, HC 12, TS 14), or 0.
int StormClass(const std::string& two) {
  if (two == "TD") return 9;
  if (two == "HC") return 12;
  if (two == "TS") return 14;
  return 0;
}

// Without a random source the value is 0.5, which DrwUnit turns into a shift of zero.
float Random01(World& w) { return w.dev.random ? static_cast<float>(w.dev.random->Next()) : 0.5f; }

}  // namespace

bool SymbolGroupShown(const World& w, int index, const StationRecord& r,
                      const std::string& selection) {
  char t = r.At(27), c = r.At(37), type = r.At(11), marker = r.At(10);
  // The groups overlap: code '_' on a table other than '/' counts as digi and as weather, while on
  // table '/' it is weather alone.
  bool digi = OneOf(c, "#&I") || (OneOf(c, "_W") && t != '/');
  bool weather = t == '/' ? OneOf(c, "_W") : OneOf(c, "(*:<@BDEFGHIJTW_egptw{");
  bool mobile = t == '/' ? OneOf(c, "'<=>0COPRSUXY[^abefgjkpsuv") : OneOf(c, "/0>AKS^mnsuv");
  bool hf = index <= station::MaxStations && OneOf(w.stations.path[index].At(1), "hg1");
  bool shown = false;
  if (selection == "DoD")
    shown = digi;
  else if (selection == "DoH")
    shown = hf;
  else if (selection == "DoV")
    shown = !hf;
  else if (selection == "DoW")
    shown = weather;
  else if (selection == "DoM" || selection == "DoA")
    shown = mobile;
  else if (selection == "DoN")
    shown = digi || weather || mobile;
  else if (selection == "DoT")
    shown = true;
  else if (selection.size() == 2)
    shown = selection[0] == t && selection[1] == c;
  // These two tests stand outside the chain because they add to it: DoA has already taken the
  // mobiles above and gains the '+' and '*' types here.
  if (selection == "spcl" && OneOf(marker, "TASR")) shown = true;
  if ((selection == "obj" || selection == "DoA") && (type == '+' || type == '*')) shown = true;
  return shown;
}

// The marker is tested before the report type, so marker A gives 12 even on type '@'. A type that
// no branch names also keeps 12.
int StationColor(const StationRecord& r) {
  int colour = 12;
  char type = r.At(11);
  if (r.At(10) == 'A') {
    colour = 12;
  } else if (type == '@' || type == '=') {
    colour = 15;
  } else if (type == '*') {
    colour = 7;
  } else if (OneOf(type, "[/>!")) {
    colour = 13;
  } else if (type == '_') {
    colour = 1;
  } else if (type == '+') {
    colour = 14;
  } else if (type == '-') {
    colour = 8;
  }
  // A tag in columns 51 to 54 overrides whatever was chosen above: type '=' with "/M5/" ends as
  // 14, not 15.
  std::string_view m = r.ColsView(51, 4);
  if (m == "/M7/")
    colour = 12;
  else if (m == "/M6/")
    colour = 4;
  else if (m == "/M5/")
    colour = 14;
  else if (m == "/M4/")
    colour = 6;
  return colour;
}

// The range_field returned is a view into the record or a literal, so the result must not be used
// after r is gone or changed.
StationExtensions ReadExtensions(const World& w, const StationRecord& r) {
  StationExtensions e;
  bool moving = OneOf(r.At(41), "/@1");
  if (moving) {
    e.course = FieldValue(r, 38, 3);
    e.speed = r.At(45) == 'g' ? FieldValue(r, 46, 3) : FieldValue(r, 42, 3);
    // A '1' in the separator column is the thousands digit of the speed: "3251234" reads as course
    // 325 and speed 1234. Area objects need this for tints of 10 and above.
    if (r.At(41) == '1') e.speed += 1000;
  }
  // A field in the record comes first, then the default for the hooked-station circle, then one
  // for moving or fixed stations. The field is therefore never empty when PhgRadius gets it from
  // DrwUnit.
  std::string_view head = r.ColsView(38, 3);
  if (head == "PHG" || head == "DFS" || head == "Rng" || head == "WAR")
    e.range_field = r.ColsView(38, 7);
  else if (w.map.HookedRangeCircle)
    e.range_field = "PHG2210";
  else
    e.range_field = moving ? "PHG3020" : "PHG5130";
  // The NRQ digits end in column 52, so a shorter record leaves bearing and NRQ at 0 and no DF
  // line is drawn.
  if (station::RTrimView(r.View()).size() > 51) {  // text past column 51
    e.df_bearing = FieldValue(r, 46, 3);
    e.df_nrq = FieldValue(r, 50, 3);
  }
  return e;
}

// Worked example: PHG5130 gives power 25, height 20 and gain 10^0.3, about 2. The radius is the
// root of 2 * 20 * sqrt(25 * 2 / 20), close to 8 miles, and the last digit 0 means no direction.
RangeCircle PhgRadius(World& w, std::string_view field) {
  RangeCircle c;
  // The kind is the 1-based place of the name in this list: PHG 1, DFS 5, Rng 9, WAR 13. A field
  // under three characters is ruled out next, since a lone "P" would also be found at 1. Kind 0
  // keeps the default radius of 10.
  int kind = Instr("PHG/DFS/Rng/WAR", station::LeftView(field, 3));
  if (field.size() < 3) kind = 0;
  if (kind == 13) {
    c.radius = static_cast<float>(Val(MidView(field, 4, 2)));
    c.second = static_cast<float>(Val(MidView(field, 6, 2)));
  } else if (kind == 9) {
    c.radius = static_cast<float>(Val(MidView(field, 4, 4)));
  } else if (kind == 1 || kind == 5) {
    double d = Val(MidView(field, 4, 1));
    double p = d * d;
    if (p < 1) p = 0.8;
    // In the fade plot a stronger signal digit must shrink the circle: digit 5 gives 10 / 25 =
    // 0.4, while digit 0 gives 10 / 0.8 = 12.5. The floor of 0.8 above also prevents a division by
    // zero.
    if (kind == 5) p = w.map.PlotMode == 2 ? 10 / p : 10;
    // The character code is used instead of Val so that characters after '9' go on counting: ':'
    // is 10 and gives a height of 10240. Codes outside 1 to 20 fall back to 10.
    int hc = station::CodeAt(field, 5) - 48;
    double h = hc >= 1 && hc <= 20 ? 10 * std::pow(2.0, hc) : 10;
    double g = std::pow(10.0, Val(MidView(field, 6, 1)) / 10);
    // Each step is 45 degrees, so digit 2 is 90. The cap turns digit 9, which would be 405, into
    // 360.
    c.directivity = static_cast<float>(std::min(360.0, Val(MidView(field, 7, 1)) * 45));
    c.radius = static_cast<float>(std::sqrt(2 * h * std::sqrt(p * g / 20)));
  }
  // Only the first radius is halved; the second one of a WAR field stays as read.
  if (w.map.PlotMode == 99) {
    c.radius /= 2;
    MapField(w, 1, 12, 43, "PHG Circles shown for MOBILES", 14, 14);
  }
  return c;
}

void indocalls(World& w, float x, float y, std::string_view symbol, char marker,
               std::string_view label, int colour) {
  w.error.ErrorContext = "indocalls";
  if (w.map.DisplayModeKey == "*" && marker == ' ') return;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  auto& scr = w.screen();
  int h = std::max(1, scr.cell_height());
  // Labels of symbols outside table '/' go one text row lower, except for mile markers.
  int offset = (station::Ch(symbol, 1) != '/' && symbol != "\\m") ? 1 : 0;
  // Together with the offset this keeps the row at 1 or more, and it leaves the bottom rows of the
  // screen free of labels.
  if (y + 1 < h - 8 * offset || y + 1 > h * (w.display.TextRows - 3)) return;
  // These limits keep the column within 1 to 80: x = -16 gives column 1, and x = 616 gives column
  // 80 with room for one character.
  if (x < 8 * (1 - 3) || x > 640 - 8 * 3) return;
  int row = static_cast<int>(Int(offset + (y + 1) / h));
  int col = static_cast<int>(Int(3 + x / 8));
  scr.PrintAt(
      row, col,
      station::LeftView(station::RTrimView(label), static_cast<int>(Int((648 - x) / 8 - 3))),
      colour);
}

bool DrwUnit(World& w, float& ring, int index, const std::string& selection, int df_slot,
             int style) {
  auto& m = w.map;
  auto& t = w.stations;
  const auto& s = w.settings;
  // MaxStations itself is allowed because it is the scratch slot. The range must be positive
  // before ScaleSetup, which divides by it.
  if (index < 0 || index > station::MaxStations || !(m.ViewRange > 0)) return false;
  // Before the first redraw the scale is not set up yet.
  if (m.PixelsPerDegree == 0) ScaleSetup(w);
  const StationRecord& r = t.record[index];
  const float range = m.ViewRange;
  const float ppd = m.PixelsPerDegree;
  const float aspect = w.display.AspectY;

  // 1: the ambiguity of a position with blanked digits.
  float ambiguity = 0;
  // The first match wins, and each case has its own range limit. Blank hundredths count as one
  // mile of ambiguity at range 2, but at range 8 the same record is drawn as an exact position
  // with its normal symbol.
  const std::string_view lat_h = r.ColsView(24, 2);
  if (lat_h == "00" && range <= 4) {
    ambiguity = r.ColsView(34, 2) == "00" ? 1 : 0;
  } else if (r.At(25) == ' ' && range <= 1) {
    ambiguity = 0.1f;
  } else if (lat_h == "  " && range <= 4) {
    ambiguity = 1;
  } else if (r.At(22) == ' ' && range <= 32) {
    ambiguity = 10;
  } else if (r.ColsView(21, 2) == "  " && range <= 256) {
    ambiguity = 60;
  }

  // 2: the record read back.
  const char type = r.At(11), table = r.At(27), code = r.At(37);
  const char symbol_text[2] = {table, code};
  const std::string_view symbol(symbol_text, 2);
  // The record's position; only a capital letter puts it south or east here.
  double lat_value = station::RecordLatitude(r), lon_value = station::RecordLongitude(r);
  if (r.At(26) == 's') lat_value = -lat_value;
  if (r.At(36) == 'e') lon_value = -lon_value;
  float lat = static_cast<float>(lat_value), lon = static_cast<float>(lon_value);

  // 3: across the date line from the centre.
  if (m.CenterLon - lon > 270)
    lon += 360;
  else if (m.CenterLon - lon < -270)
    lon -= 360;

  // 4: only stations in view, and area objects wherever they are.
  const bool area = symbol == "\\l";
  // At range 80 with the centre on the equator this admits 2 degrees of longitude and 1.6 of
  // latitude either side. An area object gets past it from outside, so the function returns true
  // for it as well.
  bool in_view = std::fabs(m.CenterLon - lon) < range / (m.CosCenterLat * 40) &&
                 std::fabs(m.CenterLat - lat) < range / 50;
  if (!in_view && !area) return false;
  // Off the map (a text page in view) the station is only found in view or not.
  if (!station::MapShown(w.display)) return true;
  w.error.ErrorContext.assign("DrwUnit. Sym=").append(symbol);

  // 5-7: colour and label.
  int colour = style == 2 ? 1 : StationColor(r);
  bool label_on = w.maps.FeatureCalls != 0 && symbol != "/ " && symbol != "\\ " && symbol != "\\.";
  // The label is only a view. Whenever label_text is rewritten below, label has to be set to it
  // again, and label_text must live until indocalls has run.
  std::string_view label = r.ColsView(1, 9);
  std::string label_text;  // a label made up for the station
  const int format = static_cast<int>(s.LabelFormat);
  const bool weather = code == '_' || code == 'W';
  if (weather) {
    colour = OneOf(table, "WTN") ? 10 : 9;
    if (format != 3 && format != 0) {
      // Weather stations get their label even while call labels are switched off, except in
      // formats 0 and 3.
      label_on = true;
      if (m.WeatherLabel) {
        std::string text = m.WeatherLabel(r.Text(), format, s.MetricUnits != 0);
        label_text = (format == 1 || format == 8) ? r.Cols(14, 5) + text : text;
        label = label_text;
      }
    }
  }
  if (code == '#' && table != '/') colour = 10;

  // 8: fading with age.
  const float age = station::StampAge(w, r.View().substr(10, 8));
  if (s.SpaceMode == 0 && s.MeteorScatterMode == 0 && s.FadeMinutes != 0 && type != '*' &&
      type != '+') {
    if (age > s.FadeMinutes / 60) {
      colour = 8;
      // Drawing changes the table here. As r refers to the same record, the blanked marker also
      // makes the station subject to the selection filter and ends its range circle in step 22.
      if (r.At(10) == 'I') t.record[index].SetAt(10, ' ');
    }
  }

  // 9: the symbol-group selection.
  if (lat != 0 && lon != 0 && !selection.empty() && r.At(10) == ' ' && m.DisplayModeKey != "*" &&
      !SymbolGroupShown(w, index, r, selection))
    return true;

  auto& scr = w.screen();
  // 10: a highlighted drawing erases the course line drawn last.
  if (ring != 0) {
    colour = m.FeatureDim != 0 ? 1 : 11;
    if (m.CourseLineShown) {
      scr.Line(Pixel(m.LastPlotX), Pixel(m.LastPlotY), Pixel(m.LastCourseX), Pixel(m.LastCourseY),
               0);
      m.CourseLineShown = false;
    }
  }

  // 11: the screen point, moved at random within an ambiguous position.
  float x = Xval(w, lon), y = Yval(w, lat);
  if (ambiguity > 0) {
    float spread = ppd * ambiguity / 51;
    x += (Random01(w) - 0.5f) * spread;
    y += (Random01(w) - 0.5f) * spread;
  }

  // 12.
  StationExtensions e = ReadExtensions(w, r);
  float course = e.course, speed = e.speed;

  // 13: dead reckoning of a moving station.
  if (!area && course != 0 && speed != 0) {
    if (s.DeadReckoning != 0 && !OneOf(code, "_Wm") && colour != 8) {
      float distance = speed * age;
      // A point reckoned more than twice the range away is not used, and the station stays where
      // it reported. At speed 60 and an age of half an hour the distance is 30, so the range must
      // exceed 15.
      if (2 * range > distance) {
        float dx, dy;
        PointAlong(w, lat, lon, course, distance, dx, dy);
        // The trail is left out in perspective because x and y are still flat map points until
        // step 15.
        if (!m.PerspectiveView) {
          DrawCircle(w, x, y, 3, 15);
          scr.Line(Pixel(x), Pixel(y), Pixel(dx), Pixel(dy), 7);
        }
        x = dx;
        y = dy;
        if ((colour == 15 || colour == 7) && code != '@') colour = 11;
      }
    }
    // The speed/altitude label belongs to every moving station, reckoned ahead or not.
    if (format == 3) {
      label_text = r.Cols(38, 7);
      // Three of the altitude digits are taken as thousands: "/A=012500" adds "012k'" to the
      // label.
      int alt = Instr(38, r.View(), "/A=");
      if (alt > 0) label_text += r.Cols(alt + 3, 3) + "k'";
      label = label_text;
    }
  }

  // 14: an area object's second corner, shape and colour.
  float x1 = 0, y1 = 0;
  int width = 0;
  if (area) {
    // The hundreds carry shape and tint, the rest the size. Course 325 is shape 3 with a = 25,
    // reaching 625 / 1500 = 0.42 degrees north. Speed 1234 is tint 12 with b = 34, reaching 0.77
    // degrees, east for shapes below 5 and west otherwise. The colour packs both as 3 + 120 = 123.
    int shape = static_cast<int>(Int(course / 100)), tint = static_cast<int>(Int(speed / 100));
    float a = course - 100.0f * shape, b = speed - 100.0f * tint;
    float lon2 = lon + (shape < 5 ? -1.0f : 1.0f) * b * b / 1500;
    x1 = Xval(w, lon2);
    y1 = Yval(w, lat + a * a / 1500);
    colour = shape + 10 * tint;
    int brace = Instr(45, r.View(), "{");
    if (brace > 0) width = static_cast<int>(Val(r.ColsView(brace + 1, 3)) / range * 182);
  }

  // 15: the perspective plane, with an altitude stalk.
  if (m.PerspectiveView) {
    // This must follow dead reckoning, which works in flat coordinates. The second corner of an
    // area object needs the same transformation to keep the figure whole.
    ApplyPerspective(w, x, y);
    if (area) ApplyPerspective(w, x1, y1);
    int alt = Instr(38, r.View(), "/A=");
    std::string text = r.Trimmed();
    // Six digits follow "/A=", so the record must reach column alt + 8 for the altitude to be
    // complete.
    if (alt > 0 && static_cast<int>(text.size()) >= alt + 8) {
      float feet = static_cast<float>(Val(r.ColsView(alt + 3, 6)));
      float detail = m.DetailRange > 0 ? m.DetailRange : range;
      float h = std::max(0.0f, feet - s.GroundAltitude) / (10000 * detail) * 292 * aspect * 8;
      float top = 292 * aspect - h;
      scr.Line(Pixel(x), Pixel(y), Pixel(x), Pixel(top), 7);
      DrawCircle(w, x, y, 3, 15);
      // Symbol, label and circles move to the top of the stalk.
      y = top;
    } else if (y < 238 * aspect) {
      return true;
    }
  }

  // 16: a storm's class and its wind radii, each reaching its value on the right of the track
  // and less on the left: the circles are centred the storm's speed to the right of its course.
  if (code == '@' && colour != 8) {
    int storm = StormClass(r.Cols(46, 2));
    if (storm == 0) {
      storm = StormClass(r.Cols(38, 2));
      // With the class in columns 38 and 39 there is no course or speed there, so what was read
      // from those columns is dropped.
      if (storm != 0) course = speed = 0;
    }
    if (storm != 0) colour = storm;
    float b = (course + 90) / kRad;
    float reach = speed * ppd / 51;
    float cx = x + std::sin(b) * reach, cy = y - std::cos(b) * reach * aspect;
    const std::string text = r.Text();
    for (const auto& [mark, pen] : {std::pair{'>', 12}, std::pair{'&', 14}}) {
      int p = Instr(40, text, std::string(1, mark));
      if (p == 0) continue;
      // With speed 10 and a wind radius of 60 the circle has radius 50 around a point 10 to the
      // right: it reaches 60 on the right of the track and 40 on the left.
      float radius = std::fabs(static_cast<float>(Val(MidView(text, p + 1, 3))) - speed) * ppd / 51;
      if (radius < 1200) DrawCircle(w, cx, cy, radius, pen);
    }
  }

  // 17: the symbol, or the circle of an ambiguous position. An area object's colour carries
  // its shape; its circle and label take the figure's own colour.
  const int pen = area ? colour / 10 : colour;
  bool far = std::fabs(x) >= 8000 || std::fabs(y) >= 8000 ||
             (area && (std::fabs(x1) >= 8000 || std::fabs(y1) >= 8000));
  if (m.PlotMode != 2 && !far) {
    std::string_view shown = m.DotsOnly ? "//" : symbol;
    if (ambiguity > 0)
      DrawCircle(w, x, y, ambiguity * ppd / 51, pen);
    else if (area)
      DrawSymbol(w, shown, y1, x1, x, y, colour, width, selection);
    else
      DrawSymbol(w, shown, course, speed, x, y, colour, width, selection);
  }

  // 18: the course line (an area object's course field is its corner, not a heading).
  if (index == 0) course = w.localGps.OwnHeading;
  if (w.maps.FeatureHeadings != 0 && course != 0 && speed >= 0 && colour != 8 && !area &&
      !(weather && speed == 0)) {
    // The logarithm keeps fast stations from drawing very long lines: speed 0 gives about 6 pixels
    // and speed 60 about 37. Adding 2 keeps it positive at speed 0.
    float length = 9 * std::log(speed + 2);
    float a = (90 - course) / kRad;
    float ex = x + std::cos(a) * length / m.CosCenterLat;
    float ey = y - std::sin(a) * length * aspect;
    scr.Line(Pixel(x), Pixel(y), Pixel(ex), Pixel(ey), colour == 1 ? 8 : 15);
    m.LastPlotX = x;
    m.LastPlotY = y;
    m.LastCourseX = ex;
    m.LastCourseY = ey;
    m.CourseLineShown = true;
  }

  // 19: a DF bearing line, as long as the range digit says and dotted by the quality.
  if (code == '\\') {
    float bearing = e.df_bearing;
    int n = static_cast<int>(e.df_nrq);
    // NRQ 847 has range digit 4 and quality 7: the line is 2^4 = 16 miles long and its pattern has
    // 14 of 16 bits set. Quality 8 and 9 draw solid.
    int range_digit = (n - 100 * (n / 100)) / 10, quality = n % 10;
    if (bearing > 0 && n >= 1 && w.maps.FeatureHeadings != 0) {
      std::uint16_t pattern =
          quality >= 8 ? 0xFFFF : static_cast<std::uint16_t>((1u << (2 * quality)) - 1);
      float ex, ey;
      PointAlong(w, lat, lon, bearing, std::pow(2.0f, static_cast<float>(range_digit)), ex, ey);
      if (m.PerspectiveView) ApplyPerspective(w, ex, ey);
      scr.Line(Pixel(x), Pixel(y), Pixel(ex), Pixel(ey), 14, pattern);
    }
  }

  // 20: mile markers carry their own label.
  if (symbol == "\\m") {
    int open = Instr(38, r.View(), "{");
    int close = open > 0 ? Instr(open, r.View(), "}") : 0;
    label_text = close > open ? Mid(r.View(), open + 1, close - open - 1) : "";
    label = label_text;
    // Half a character width per character centres the label on the marker.
    x -= 4 + 4 * static_cast<float>(label.size());
    if (range > 32) label_on = false;
  }
  if (code == 'i' && table != '/') label_on = false;

  // 21.
  if (colour != 8 && label_on) indocalls(w, x, y, symbol, r.At(10), label, pen);

  // 22: the range circle.
  const bool hooked = index == t.HookedStation;
  if (m.PlotMode != 0 || (hooked && m.HookedRangeCircle) || t.record[index].At(10) == 'I') {
    RangeCircle c = PhgRadius(w, e.range_field);
    // The caller's ring now holds a radius. Since a non-zero ring on entry means highlight, it has
    // to be reset before the next ordinary draw.
    ring = c.radius;
    float per_mile = ppd / 51;
    float cx = x, cy = y;
    if (c.directivity != 0) {
      // A directional circle is moved a third of its radius toward the beam: radius 9 at 90
      // degrees moves it 3 miles east.
      float b = c.directivity / kRad;
      cx += std::sin(b) * c.radius / 3 * per_mile;
      cy -= std::cos(b) * c.radius / 3 * per_mile * aspect;
    }
    if (m.PlotMode == 2) {
      // The colours sit in three-character fields, so slot 0 gives 8 and slot 3 gives 7.
      int fill =
          static_cast<int>(Val(MidView(" 8  1  9  7  3 11  5 13  4 12", 3 * df_slot + 1, 2)));
      DrawCircle(w, cx, cy, c.radius * per_mile, fill);
      // The fill stops at the circle's own colour, so the outline must be drawn first.
      scr.Paint(Pixel(cx), Pixel(cy), fill, fill);
    } else {
      if (m.PlotMode != 3 || station::Left(e.range_field, 3) == "DFS")
        DrawCircle(w, cx, cy, c.radius * per_mile, colour);
      if (hooked && m.HookedRangeCircle) DrawCircle(w, cx, cy, c.second * per_mile, 12);
    }
  }
  return true;
}

void PlotAllStations(World& w) {
  // The loop includes the own station at 0 and stops before the scratch slot at MaxStations.
  for (int i = 0; i <= w.stations.StationCount && i < station::MaxStations; ++i) {
    float ring = 0;
    DrwUnit(w, ring, i, w.map.SymbolSelection, 0, 0);
  }
}

void SetPlotMode(World& w, int mode) { w.map.PlotMode = mode; }

bool StepStation(World& w, int direction) {
  auto& t = w.stations;
  auto& m = w.map;
  int count = t.StationCount;
  int step = direction < 0 ? -1 : 1;
  auto next = [&] {
    m.CycleIndex += step;
    if (m.CycleIndex > count) m.CycleIndex = 0;
    if (m.CycleIndex < 0) m.CycleIndex = count;
  };
  next();
  float ring = 0;
  bool on = DrwUnit(w, ring, m.CycleIndex, m.SymbolSelection, 0, 0);
  // The first draw plus count further tries visits each of the count + 1 entries once, so the
  // search ends even when nothing is in view.
  for (int tries = 0; !on && tries < count; ++tries) {
    next();
    ring = 0;
    on = DrwUnit(w, ring, m.CycleIndex, m.SymbolSelection, 0, 0);
  }
  const StationRecord& r = t.record[m.CycleIndex];
  if (station::HasPosition(r)) {
    m.CursorLat = static_cast<float>(station::RecordLatitude(r));
    m.CursorLon = static_cast<float>(station::RecordLongitude(r));
  } else {
    m.CursorLat = m.CenterLat;
    m.CursorLon = m.CenterLon;
  }
  MoveCursor(w);
  if (!on)
    MapField(w, w.display.PromptRow, 1, 80,
             " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ", 14,
             14);
  return on;
}

int HookNearest(World& w) {
  auto& t = w.stations;
  const auto& m = w.map;
  double best = 360;
  int nearest = -1;
  // Distance is the sum of the latitude and longitude differences in degrees. The strict
  // comparison leaves a tie with the higher index.
  for (int i = std::min(t.StationCount, station::MaxStations - 1); i >= 0; --i) {
    double d = std::fabs(station::RecordLatitude(t.record[i]) - m.CursorLat) +
               std::fabs(station::RecordLongitude(t.record[i]) - m.CursorLon);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  if (nearest < 0) return -1;
  if (nearest == t.HookedStation) {
    t.HookedStation = -1;
    t.AlarmStation = -1;
    return -1;
  }
  t.HookedStation = nearest;
  return nearest;
}

void DrawLink(World& w) { DrawLinkBetween(w, w.stations.WaypointFrom, w.stations.WaypointTo); }

void DrawLinkBetween(World& w, int from, int to) {
  const auto& t = w.stations;
  if (from < 0 || to < 0 || from > station::MaxStations || to > station::MaxStations) return;
  if (!(w.map.ViewRange > 0)) return;
  if (w.map.PixelsPerDegree == 0) ScaleSetup(w);
  float lat1 = static_cast<float>(station::RecordLatitude(t.record[from]));
  float lon1 = static_cast<float>(station::RecordLongitude(t.record[from]));
  float lat2 = static_cast<float>(station::RecordLatitude(t.record[to]));
  float lon2 = static_cast<float>(station::RecordLongitude(t.record[to]));
  float x1 = Xval(w, lon1), y1 = Yval(w, lat1);
  // A latitude that rounds to 0 is taken as no position, and the sender is circled instead.
  if (std::lround(lat1) != 0 && std::lround(lat2) != 0)
    w.screen().Line(Pixel(x1), Pixel(y1), Pixel(Xval(w, lon2)), Pixel(Yval(w, lat2)), 15);
  else
    DrawCircle(w, x1, y1, 15, 15);
}

// Mode 2 also makes DrwUnit leave out the symbols and paint filled circles.
void ChooseDfPlot(World& w, int first, int last) {
  auto& m = w.map;
  m.DfPlotFirst = first;
  m.DfPlotLast = last;
  m.PlotMode = 2;
}

void JustSelection(World& w, const std::string& selection) {
  auto& m = w.map;
  // The "*" key would switch off the selection filter in DrwUnit, so it must go before a selection
  // can work.
  if (m.DisplayModeKey == "*") m.DisplayModeKey.clear();
  m.SymbolSelection = selection;
}

void JustMarkedLabels(World& w) {
  w.map.SymbolSelection.clear();
  // With this key indocalls drops the label of every station whose marker is blank.
  w.map.DisplayModeKey.assign(1, '*');
}

void SetDotsOnly(World& w, bool dots) { w.map.DotsOnly = dots; }

void ToggleCallLabels(World& w) { w.maps.FeatureCalls = w.maps.FeatureCalls != 0 ? 0 : -1; }

}  // namespace kite::map
