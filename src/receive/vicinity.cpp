// Stations without a position placed in the vicinity of the one that relayed them.
#include "receive/vicinity.h"

#include <cmath>

#include "map/projection.h"
#include "station/basic.h"
#include "station/position_text.h"
#include "station/station_table.h"

namespace kite::receive {

using station::Instr;

bool PlaceInVicinity(station::World& w, const std::string& line, int s) {
  if (w.settings.VicinityOff != 0) return false;
  // The reference is the first digipeater, or the destination when there is none.
  int comma = Instr(s, line, ",");
  int q = comma + 1;
  if (comma == 0 || q > s + 11) q = Instr(s + 1, line, ">") + 1;
  if (q <= 1) return false;
  int end = 0;
  for (int i = q + 3; i <= q + 9 && end == 0; ++i) {
    if (station::OneOf(station::Ch(line, i), ",:*\\/>")) end = i;
  }
  if (end == 0) return false;
  // The call as a table key (the lookup fills it with blanks to nine characters).
  int ref = station::StationIndex(w, station::MidView(line, q, end - q), 1);
  if (ref < 0) return false;
  const station::StationRecord& rr = w.stations.record[ref];
  // A station that gives its range ("{" + miles x 1600) spreads the estimate over it.
  double spread = 6;
  int brace = Instr(38, rr.View(), "{");
  if (brace > 0) spread = station::Val(rr.ColsView(brace + 1, 3)) / 1600;
  double offset = (w.dev.random->Next() - 0.5) * spread / 60;
  double lat = station::RecordLatitude(rr) + offset;
  double lon = station::RecordLongitude(rr) + offset;
  std::string text = station::FormatLatLon(lat, lon, '\\');
  text.replace(5, 2, "  ");
  text.replace(15, 2, "  ");
  // Near 0,0 the reference has no position of its own: nothing to place by.
  int cur = w.stations.CurrentStation;
  if (std::fabs(lat) + std::fabs(lon) > 10 && cur >= 0 && cur <= station::MaxStations)
    w.stations.record[cur].Put(19, text + ".vicinity");
  return true;
}

}  // namespace kite::receive
