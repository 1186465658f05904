// The object entry and the report editor: symbol, course and speed or the area's shape, the DF
// bearing, the comment and the time stamp, each shown as it stands and kept only once the
// operator says it is correct; the elevation-angle altitude and the resource questions.
#include "ui/object_entry.h"

#include <algorithm>
#include <cmath>

#include "gps/local_gps.h"
#include "map/projection.h"
#include "receive/dx_spots.h"
#include "receive/station_update.h"
#include "station/basic.h"
#include "station/position_text.h"
#include "station/station_table.h"
#include "transmit/own_objects.h"
#include "transmit/report_schedule.h"
#include "ui/cursor_station.h"
#include "ui/df_entry.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/pick_symbol.h"
#include "ui/position_entry.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {

// Areas are drawn up to 99 size steps (about 400 miles) across.
constexpr int kLargestArea = 99;
// The closing question is asked again for other keys, this many times at most.
constexpr int kConfirmTries = 99;
// Degrees of a radian as the altitude rule has it, and statute miles of a nautical mile.
constexpr double kDegreesPerRadian = 57.3;
constexpr double kMilesPerNauticalMile = 1.1508;

void ShowRecord(World& w, const StationRecord& r) {
  Notice(w, NoticeArea::kAbovePrompt, " POS: " + r.Cols(1, 74), 11);
}

// The size steps of an area from the map centre to the cursor along one axis.
int AreaSize(float centre, float cursor, bool& truncated) {
  int size = static_cast<int>(std::sqrt(std::fabs(centre - cursor) * 1500 + 1));
  if (size >= kLargestArea) {
    truncated = true;
    size = kLargestArea;
  }
  return size;
}

// Course and speed of a record with a course/speed extension, else 0.
float ExtensionNumber(const StationRecord& r, int col) {
  return r.At(41) == '/' ? static_cast<float>(Val(r.ColsView(col, 3))) : 0;
}

// Course and speed: "ccc/sss/" from column 38 unless both are 0. Returns the comment column.
int EditCourse(World& w, StationRecord& r) {
  float course = AskNumber(w, "Enter new COURSE", ExtensionNumber(r, 38));
  ShowRecord(w, r);
  float speed = AskNumber(w, "Speed (or Angle Limit)", ExtensionNumber(r, 42));
  if (w.stations.CurrentStation == 0) gps::SetOwnHeading(w, course);
  if (course == 0 && speed == 0) {
    // Left as it was: the comment follows the extension the record already has.
    if (r.At(41) != '/') return 38;
    return r.At(45) == '/' ? 46 : 45;
  }
  r.Put(38, station::PadNumber(course, 3) + "/" + station::PadNumber(speed, 3) + "/", 8);
  return 46;
}

// The area extension: type digit, latitude size, colour, longitude size; a line's half-width
// goes into `half_width`.
void EditArea(World& w, StationRecord& r, std::string& half_width) {
  const auto& m = w.map;
  bool truncated = false;
  int lon_size = AreaSize(m.CenterLon, m.CursorLon, truncated);
  int lat_size = AreaSize(m.CenterLat, m.CursorLat, truncated);
  if (truncated) {
    Notice(w, NoticeArea::kAbovePrompt, "WARNING:  Size truncated to 400 miles. ", 14);
    AlertTone(w, 1);
  }
  const std::string kTypes = "BCLT4013";
  std::string key = AskKey(w, "Type of AREA:  Box, Circle, Line, or Triangle");
  int at = key.size() == 1 ? Instr(kTypes, key) : 0;
  std::string type = at > 0 ? Mid(kTypes, at + 4, 1) : "";
  ShowRecord(w, r);
  if (type != "1") {
    std::string fill = AskKey(w, "Fill it with color [N]");
    if (fill == "Y" && !type.empty()) type = std::string(1, static_cast<char>(type[0] + 5));
  } else {
    float width = AskNumber(w, "Enter half-width if box either-side-of-line", 0);
    if (width > 0) half_width = "{" + station::PadNumber(width, 3) + "}";
    // A line towards the west of the centre is drawn towards the other side.
    if (m.CursorLon > m.CenterLon) type = "6";
  }
  ShowRecord(w, r);
  std::string colour = AskText(w, "Select color.  (0 to 8 are dim, 9 to 15 are bright)", "5");
  if (colour.size() == 1) colour = "/" + colour;
  colour = Left(colour, 2);
  if (!type.empty() || !colour.empty()) {
    std::string ext =
        type + station::PadNumber(lat_size, 2) + colour + station::PadNumber(lon_size, 2);
    r.Put(38, ext, ext.size());
  }
}

// Marks the next move of a game: every live own object's time stamp ends in "*".
void GameMove(World& w, StationRecord& r) {
  auto& st = w.stations;
  w.rx.OwnMoveNumber += 1;
  std::string move = "Move #" + Str(w.rx.OwnMoveNumber);
  r.Put(45, move, move.size());
  for (int i = 1; i <= st.StationCount; ++i)
    if (st.record[i].At(11) == '+') st.record[i].SetAt(18, '*');
}

}  // namespace

std::string EditReport(World& w, StationRecord& record) {
  if (w.settings.GameMode != 0) {
    GameMove(w, record);
    return "Y";
  }
  StationRecord r = record;
  ShowRecord(w, r);
  std::string symbol = PickSymbol(w);
  if (symbol.size() == 2) {
    r.SetAt(27, symbol[0]);
    r.SetAt(37, symbol[1]);
  }
  ShowRecord(w, r);
  int comment_col = 38;
  std::string half_width;
  if (r.At(37) != 'l') {
    comment_col = EditCourse(w, r);
  } else {
    EditArea(w, r, half_width);
    comment_col = 46;
  }
  ShowRecord(w, r);
  if (r.At(37) == '\\') {
    if (EnterDfBearing(w, r, AskDfBearing(w))) comment_col = 54;
    ShowRecord(w, r);
  }
  std::string comment =
      AskTypedText(w, "Enter Comments", RTrim(r.ColsView(comment_col, 81 - comment_col)));
  // A power-height-gain, range or warning text takes the place of the data extension. Only a
  // whole three-character start counts: a shorter answer is a comment.
  const std::string kExtensions = "PHG-Rng-WAR";
  int col = comment.size() >= 3 && Instr(kExtensions, comment.substr(0, 3)) > 0 ? 38 : comment_col;
  r.Put(col, half_width + comment);
  r.SetAt(10, '%');
  ShowRecord(w, r);
  std::string stamp =
      AskTypedText(w, "Enter DATE-TIME. (Use S if SAME)", std::string(w.time.ZuluStamp));
  if (UCase(stamp) != "S") r.Put(12, stamp, stamp.size());
  ShowRecord(w, r);
  for (int i = 0; i < kConfirmTries; ++i) {
    std::string a = AskKey(w, "New position report correct and accurate (y/n)");
    if (a == "Y") {
      record = r;
      return a;
    }
    if (a == "N") return a;
    AlertTone(w, 1);
    // No key can come any more: the edit is not kept.
    if (platform::StopRequested() || KeysExhausted(w)) return {};
  }
  return {};
}

std::string EditReport(World& w) { return EditReport(w, w.rx.WorkRecord); }

void AddObject(World& w) {
  if (!OnMap(w)) return;
  const auto& m = w.map;
  auto& st = w.stations;
  std::string field = station::FormatLatLon(m.CursorLat, m.CursorLon, '/');
  if (!EnterPosition(w, field)) return;
  std::string name = AskTypedText(w, "Enter callsign or object name to add", "");
  if (name.empty()) return;
  name = Left(name + Space(9), 9);
  StationRecord r;
  r.Put(1, name + " +" + std::string(w.time.ZuluStamp) + field + "/object");
  st.CurrentStation = -1;
  if (EditReport(w, r) != "Y") return;
  int k = FindOrAddStation(w, name);
  w.rx.WorkRecord = r;
  st.CurrentStation = k;
  receive::UpdateStation(w);
  float now = w.Now();
  if (k == 0) {
    transmit::ReportSoon(w, transmit::OwnReport::kPosition, 0, 5);
  } else {
    st.interval[k] = 5;
    st.nextTime[k] = now;
  }
  st.HookedStation = k;
  ShowCursorStation(w, k);
}

void EnterElevation(World& w) {
  auto& st = w.stations;
  int k = st.HookedStation > 0 ? st.HookedStation : w.pages.CursorStation;
  if (k < 1 || k > st.StationCount) return;
  const StationRecord& own = st.record[0];
  StationRecord& r = st.record[k];
  double distance = 0, bearing = 0;
  map::DistanceAndBearing(RecordLatitude(own), RecordLongitude(own), RecordLatitude(r),
                          RecordLongitude(r), distance, bearing);
  double miles = distance * kMilesPerNauticalMile;
  float angle = AskNumber(w, "Elevation Angle", 0);
  // Tens of feet: the altitude text ends in a written 0.
  double tens = std::tan(angle / kDegreesPerRadian) * miles * 528;
  r.Put(71, " /A=" + station::PadNumber(std::round(tens), 5) + "0");
}

void EnterResource(World& w) {
  std::string name = AskTypedText(w, "NAME (10)", "");
  std::string first = AskTypedText(w, "1st (10)", "");
  std::string second = AskTypedText(w, "2nd (10)", "");
  std::string third = AskTypedText(w, "3rd (10)", "");
  std::string fourth = AskTypedText(w, "4th ( 5)", "");
  std::string line = transmit::ResourceLine(w, name, first, second, third, fourth);
  transmit::SendResource(w, line);
  receive::KeepResourceLine(w, line);
}

}  // namespace kite::ui
