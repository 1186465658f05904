// The cursor station shown above the prompt row, its cursor circle and heard counts, and the
// moving or editing of a station to the cursor's position.
#include "ui/cursor_station.h"

#include "map/map_draw.h"
#include "map/projection.h"
#include "map/view.h"
#include "messaging/message_window.h"
#include "receive/station_update.h"
#include "station/basic.h"
#include "station/position_text.h"
#include "station/station_table.h"
#include "transmit/report_schedule.h"
#include "ui/notices.h"
#include "ui/object_entry.h"
#include "ui/page_frame.h"

namespace kite::ui {
using namespace station;

namespace {

constexpr int kCircleRadius = 20;

// The page state holds the centre of the circle now on the screen, and a negative CircleX means
// there is none. Drawing in colour 0 at that centre erases it.
void DrawCircle(World& w, int colour) {
  auto& p = w.pages;
  if (p.CircleX < 0) return;
  w.screen().Circle(p.CircleX, p.CircleY, kCircleRadius, colour);
}

// The packet counts of the 6 most recent hours, each a two-character number or " .".
std::string RecentHeard(const HourlyLine& line) {
  std::string out;
  for (int c = 1; c <= 6; ++c) {
    // A count is stored as a character 32 above its value, so a space is zero and "%" (37) is 5. A
    // count of 123 shows only its last two digits, "23".
    int n = static_cast<unsigned char>(line.At(c)) - 32;
    out += n <= 0 ? std::string(" .") : Right(Str(n), 2);
  }
  return out;
}

}  // namespace

bool StationOnMap(World& w, int k) {
  const auto& r = w.stations.record[k];
  // Without a position or a map scale there is nothing to project, so the station counts as off
  // the map.
  if (!HasPosition(r) || w.map.PixelsPerDegree <= 0) return false;
  float x = map::Xval(w, static_cast<float>(RecordLongitude(r)));
  float y = map::Yval(w, static_cast<float>(RecordLatitude(r)));
  return x >= 0 && x < 640 && y >= 0 && y < static_cast<float>(w.screen().height());
}

void ShowCursorStation(World& w, int k) {
  auto& st = w.stations;
  if (k < 0 || k > st.StationCount) return;
  auto& m = w.map;
  const StationRecord& r = st.record[k];
  if (HasPosition(r)) {
    m.CursorLat = static_cast<float>(RecordLatitude(r));
    m.CursorLon = static_cast<float>(RecordLongitude(r));
  } else {
    m.CursorLat = m.CenterLat;
    m.CursorLon = m.CenterLon;
  }
  map::MoveCursor(w);
  w.pages.CursorStation = k;
  // While notices are off, the cursor and CursorStation still follow the station, but nothing is
  // drawn.
  if (w.display.Quiet != 0) return;
  bool hooked = k == st.HookedStation;
  int colour = hooked ? 14 : 10;
  // These two symbols override the hooked colour as well; a hooked one still shows by its label
  // and prompt row.
  if (OneOf(r.At(37), "_W")) colour = 9;
  // The circle moves with the cursor, on the map only.
  if (OnMap(w)) {
    // The old circle must be erased before its centre is overwritten, or it would stay on the map.
    DrawCircle(w, 0);
    w.pages.CircleX = static_cast<int>(m.CursorX);
    w.pages.CircleY = static_cast<int>(m.CursorY);
    w.pages.CircleColour = colour;
    DrawCircle(w, colour);
  } else {
    w.pages.CircleX = -1;
  }

  auto& scr = w.screen();
  int prompt = w.display.PromptRow;
  // The label takes columns 1 to 8 and the call 9 to 17. Further down, a path mark goes over
  // column 8, the path from ">" fills 18 to 53 and the heard counts start at 54.
  std::string top = (hooked ? " Hooked " : " Cursr@ ") + r.Cols(1, 9) + Space(36);
  scr.ClearRow(prompt - 3);
  scr.PrintAt(prompt - 3, 1, top, 15);
  std::string pos = Left(" Pos:" + r.From(10) + Space(74), 79);
  scr.ClearRow(prompt - 2);
  scr.PrintAt(prompt - 2, 1, pos, 15);
  FindStatus(w, r.Cols(1, 9));
  int s = w.status.CurrentStatus;
  // A negative CurrentStatus means no status line was found, and the row is left blank.
  std::string bcn = s >= 0 ? Left(" Bcn: " + w.status.line[s].From(18) + Space(73), 79) : Space(80);
  scr.ClearRow(prompt - 1);
  scr.PrintAt(prompt - 1, 1, bcn, 15);
  // Station 0 is the own station, which gets no path or heard counts.
  if (k > 0) {
    const PathLine& path = st.path[k];
    scr.PrintAt(prompt - 3, 8, std::string(1, path.At(1)), 15);
    int from = Instr(path.Text(), ">");
    std::string via = from > 0 ? Mid(path.Text(), from, 36) : std::string();
    scr.PrintAt(prompt - 3, 18, Left(via + Space(36), 36), 15);
    scr.PrintAt(prompt - 3, 54, " Heard: " + RecentHeard(st.hourly[k]), 15);
  }
  for (int row = prompt - 3; row <= prompt - 1; ++row) FrameRow(w, row, colour);
  scr.ClearRow(prompt);
  if (hooked) {
    scr.PrintAt(prompt, 1,
                " HOOKED:  Cancel,  Delete,  Edit,  List-Log, Height,  Move,  Send, Weps", 15);
    FrameRow(w, prompt, 14);
  }
}

void RedrawMap(World& w) {
  auto& d = w.display;
  d.Quiet = 0;
  w.screen().Clear();
  d.DisplayMode = " MP";
  // Clearing the screen took the circle with it; a centre kept here would make the next
  // ShowCursorStation draw an erasing ring over the fresh map.
  w.pages.CircleX = -1;
  messaging::MarkWindowOff(w);  // a full redraw leaves the message window off the map
  map::DrawMap(w);
}

void CentreMapOn(World& w, int k) {
  if (k < 0 || k > w.stations.StationCount) return;
  const auto& r = w.stations.record[k];
  auto& m = w.map;
  // Without a position the present centre stays, but the cursor still returns to it and the map is
  // redrawn.
  if (HasPosition(r)) {
    m.CenterLat = static_cast<float>(RecordLatitude(r));
    m.CenterLon = static_cast<float>(RecordLongitude(r));
  }
  m.CursorLat = m.CenterLat;
  m.CursorLon = m.CenterLon;
  RedrawMap(w);
}

void MoveOrEditStation(World& w, int k, char key) {
  auto& st = w.stations;
  if (k < 0 || k > st.StationCount) return;
  auto& work = w.rx.WorkRecord;
  work = st.record[k].Text();
  // The position fills columns 19 to 36, latitude in 19 to 26 and longitude in 28 to 36. Column 27
  // between them is the table character, read before the new position overwrites it.
  char table = work.At(27);
  auto& m = w.map;
  // A cursor at exactly 0, 0 counts as unset, and the record keeps its old position.
  if (m.CursorLat != 0 || m.CursorLon != 0) {
    work.Put(19, station::FormatLatLon(m.CursorLat, m.CursorLon, table), 18);
    work.SetAt(27, table);
  }
  if (key == 'E') {
    std::string answer = EditReport(w);
    if (answer != "Y" || w.settings.Locked != 0) return;
  }
  if (k > 0) {
    // A heard station moved by hand becomes an own object that this station transmits.
    work.SetAt(11, '+');
  } else {
    // The manual position stays: a running GPS position source is switched off.
    w.settings.GpsOnTncPort = 0;
    if (DeviceOn(w.settings.GpsDevice)) w.settings.GpsDevice = "0";
  }
  // UpdateStation is passed neither index nor record, so CurrentStation and WorkRecord are set
  // before the call.
  st.CurrentStation = k;
  receive::UpdateStation(w);
  float now = w.Now();
  st.interval[k] = 5;
  st.nextTime[k] = now;
  if (k == 0) {
    transmit::ReportSoon(w, transmit::OwnReport::kPosition, 0, 5);
  }
  // Unhooked first, so that the station is shown again as a plain cursor station and the hooked
  // commands leave the prompt row.
  st.HookedStation = -1;
  ShowCursorStation(w, k);
}

}  // namespace kite::ui
