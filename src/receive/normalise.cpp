// Report normalisation: every position report rewritten into the fixed 80-column station record.
#include "receive/normalise.h"

#include <algorithm>
#include <cctype>

#include "map/overlays.h"
#include "persist/history.h"
#include "receive/compressed.h"
#include "receive/grid_square.h"
#include "receive/vicinity.h"
#include "receive/weather.h"
#include "station/basic.h"
#include "station/station_table.h"

namespace kite::receive {

using station::Ch;
using station::Instr;
using station::Left;
using station::Mid;
using station::OneOf;
using station::TextAt;

namespace {

constexpr int kStatusLength = 63;

// Information characters 16 and 26 are the hemisphere letters, 8 the stamp's suffix.
bool ValidPosition(const std::string& L, int c) {
  char ns = station::Caps(Ch(L, c + 16));
  char ew = station::Caps(Ch(L, c + 26));
  return (ns == 'N' || ns == 'S') && (ew == 'E' || ew == 'W') && OneOf(Ch(L, c + 8), "/zhZH");
}

// A waypoint's key: the sender's call with "-W" and a letter over its SSID (or at position 7).
std::string WaypointKey(const std::string& src9, char table) {
  int dash = Instr(src9, "-");
  if (dash == 0) dash = 7;
  char letter = table == '\\' ? 'P' : table;
  std::string key = src9;
  key.replace(static_cast<std::size_t>(dash - 1), 3, std::string("-W") + letter);
  return station::Key9(key);
}

void Replace(std::string& L, int pos, const std::string& text) {
  std::size_t need = static_cast<std::size_t>(pos - 1) + text.size();
  if (L.size() < need) L.resize(need, ' ');
  L.replace(static_cast<std::size_t>(pos - 1), text.size(), text);
}

// The side checks of a position's candidate record.
void SideChecks(station::World& w, const std::string& L, Packet& p) {
  auto& rx = w.rx;
  auto& t = w.stations;
  std::string& cand = rx.CandidateRecord;
  if (Ch(cand, 41) == '/' && w.settings.TrafficOff == 0) persist::TrafficWatch(w, cand);
  char symbol = Ch(cand, 37);
  if (symbol == '_' || symbol == 'W') {
    if (OneOf(Ch(cand, 45), "tgG") || cand.size() < 45 || t.CurrentStation == 0) {
      // The information field from column 10, as a record for the alarm limits.
      station::StationRecord report;
      report.Put(10, station::MidView(L, p.c));
      if (WeatherAlarmColour(w, report, 0) == 12 && t.CurrentStation >= 0) {
        t.AlarmStation = t.CurrentStation;
        t.record[t.CurrentStation].SetAt(10, 'A');
      }
    } else {
      cand = Left(cand, 37);  // a weather symbol without weather data
    }
  }
  if (TextAt(cand, 28, "04000")) map::ReferencePoint(w, cand);
  if (TextAt(cand, 19, "0000.00") && PlaceInVicinity(w, L, p.s)) p.estimated = true;
  if (!p.estimated) {
    rx.PositionUpdate = true;
    rx.PacketLabel = "Pos:";
  }
  if (!p.mic_status.empty())
    rx.StatusText = p.mic_status;
  else
    rx.StatusUpdate = false;
}

// Grid-square locators and the status that begins with one.
void GridSquare(station::World& w, const std::string& L, Packet& p, char type) {
  auto& set = w.settings;
  auto& rx = w.rx;
  int c = p.c;
  bool space = set.SpaceMode != 0 || set.MeteorScatterMode != 0;
  if (!(OneOf(type, "[]>") || p.cq_mark > 0 || space)) return;
  bool status_form = type == '>' && Ch(L, c + 10) == ' ';
  bool present = TextAt(L, c + 8, "] ") || Ch(L, c + 6) == ']' || status_form;
  if (station::MidView(L, c + 2, 2) < "AA") present = false;
  if (!present) return;
  bool bracket_form = type == ']' && Ch(L, c + 3) == '[';
  int offset = bracket_form ? 3 : 0;
  int start = (bracket_form || space) ? p.s : c;
  if (p.cq_mark > 0) start = p.cq_mark;
  GridPosition g = ParseGridSquare(w, L, start + offset, p.src9);
  if (g.position.size() != 18) return;
  std::string pos = g.position;
  char symbol = p.cq_mark > 0 ? 'G' : Ch(L, start + 8);
  if (symbol == ' ' || symbol == '\0') symbol = '/';
  if (status_form) {
    pos[8] = Ch(L, c + 8) ? Ch(L, c + 8) : '/';
    symbol = Ch(L, c + 9) ? Ch(L, c + 9) : '/';
  }
  std::string cand = p.src9 + " /" + w.time.ZuluStamp + pos + symbol + Mid(L, c + 1 + offset);
  if (bracket_form) cand[36] = Ch(L, c + 2) ? Ch(L, c + 2) : ' ';
  rx.CandidateRecord = cand;
  rx.PositionUpdate = true;
  rx.StatusUpdate = false;
  rx.PacketLabel = "GdSq";
}

}  // namespace

void NormaliseReport(station::World& w, std::string& L, Packet& p) {
  auto& rx = w.rx;
  auto& t = w.stations;
  int c = p.c;
  char type = Ch(L, c + 1);

  // Weather without a position: the stamp goes into the stored record, which lends its last
  // known position to the report.
  if (type == '_' && t.CurrentStation > 0) {
    station::StationRecord& rec = t.record[t.CurrentStation];
    rec.Put(12, Mid(L, c + 4, 6), 6);
    L = Left(L, c) + rec.Cols(11, 26) + "_" + Mid(L, c + 11, 3) + "/" + Mid(L, c + 15);
    rx.PacketLabel = "WX:";
    type = '@';
  }

  rx.StatusText.assign(station::MidView(L, c + 1, kStatusLength));
  rx.StatusUpdate = true;

  // A position may follow some text: a "!" within the first 40 characters, a latitude after it.
  int from = c + 1;
  int bang = Instr(c, L, "!");
  if (bang > 0 && bang < c + 40 && Ch(L, bang + 5) == '.') {
    type = '!';
    from = bang;
  }
  if (type == '=' || type == '!') {
    // The header, then the type and the time stamp in place of what stood up to the report.
    std::size_t head = std::min(static_cast<std::size_t>(c), L.size());
    std::size_t gone = std::min(static_cast<std::size_t>(from), L.size()) - head;
    L.replace(head, gone, 1, type).insert(head + 1, w.time.ZuluStamp);
  }

  if (OneOf(type, "@=*-/!")) {
    if (static_cast<int>(L.size()) >= c + 21 && !station::IsDigit(Ch(L, c + 9)))
      DecodeCompressed(w, Ch(L, c + 9), L, c + 7);
    if (!ValidPosition(L, c)) return;
    std::string_view key = p.src9;
    std::string waypoint;
    if (Ch(L, c + 27) == '/' && Ch(L, c + 17) != '/') {
      waypoint = WaypointKey(p.src9, Ch(L, c + 17));
      key = waypoint;
      t.WaypointFrom = t.CurrentStation;
      station::FindOrAddStation(w, key);
      Replace(L, c + 28, "waypoint ");
      t.WaypointTo = t.CurrentStation;
    }
    std::string& cand = rx.CandidateRecord;  // its room is kept from packet to packet
    cand.assign(key).append(" ").append(1, type).append(station::MidView(L, c + 2));
    SideChecks(w, L, p);
    return;
  }
  GridSquare(w, L, p, type);
}

}  // namespace kite::receive
