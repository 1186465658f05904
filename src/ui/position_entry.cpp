// The position question of the own position and of a station moved by hand.
#include "ui/position_entry.h"

#include "map/projection.h"
#include "station/basic.h"
#include "station/position_text.h"
#include "station/station_table.h"
#include "ui/notices.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;

namespace {

// The columns of the latitude's digits that a range blanks (the longitude's stand 10 further
// on): a wide view cannot place a station closer than that, so it does not claim to.
std::string BlankedForRange(std::string f, float range) {
  auto blank = [&](std::initializer_list<int> cols) {
    for (int c : cols) {
      f[static_cast<std::size_t>(c - 1)] = ' ';
      f[static_cast<std::size_t>(c + 9)] = ' ';
    }
  };
  if (range >= 2048)
    blank({3, 4, 6, 7});
  else if (range >= 256)
    blank({4, 6, 7});
  else if (range >= 32)
    blank({6, 7});
  else if (range >= 4)
    blank({7});
  return f;
}

// Writes an answer over its part: the part first becomes its empty form.
void WriteOver(std::string& f, std::size_t at, const std::string& empty, const std::string& typed) {
  f.replace(at, empty.size(), empty);
  if (f.size() < at + typed.size()) f.resize(at + typed.size(), ' ');
  f.replace(at, typed.size(), typed);
}

// Latitude ending in N or S, longitude in E or W below 200 degrees, 18 characters in all.
bool WellFormed(const std::string& f) {
  return f.size() == 18 && (f[7] == 'N' || f[7] == 'S') && (f[17] == 'E' || f[17] == 'W') &&
         f[9] < '2';
}

}  // namespace

bool EnterPosition(World& w, std::string& field) {
  std::string f = BlankedForRange(Left(field + Space(18), 18), w.map.ViewRange);
  for (;;) {
    std::string lat = AskText(w, "Latitude", f.substr(0, 8));
    std::string lon = AskText(w, "Longitude", f.substr(9));
    std::string answer = f;
    if (lat != f.substr(0, 8)) WriteOver(answer, 0, "00  .  ", lat);
    if (lon != f.substr(9)) WriteOver(answer, 9, "000  .  ", lon);
    if (WellFormed(answer)) {
      field = answer;
      return true;
    }
    if (platform::StopRequested() || KeysExhausted(w)) return false;
    Notice(w, NoticeArea::kPromptRow, "BAD FORMAT! Include leading zeros... and N/S or E/W", 12);
    AlertTone(w, 1);
    w.clock().Sleep(2);
  }
}

bool EnterOwnPosition(World& w) {
  auto& own = w.stations.record[0];
  std::string field = own.Cols(19, 18);
  if (!EnterPosition(w, field)) return false;
  own.Put(19, field, 18);
  w.own.OwnLat = static_cast<float>(RecordLatitude(own));
  w.own.OwnLon = static_cast<float>(RecordLongitude(own));
  return true;
}

bool EnterPositionAtCursor(World& w) {
  auto& m = w.map;
  std::string field = station::FormatLatLon(m.CursorLat, m.CursorLon, '/');
  if (!EnterPosition(w, field)) return false;
  StationRecord r;
  r.Put(19, field, 18);
  m.CursorLat = static_cast<float>(RecordLatitude(r));
  m.CursorLon = static_cast<float>(RecordLongitude(r));
  return true;
}

}  // namespace kite::ui
