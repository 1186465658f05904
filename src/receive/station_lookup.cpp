/*
 * Looks stations up by a nine-column call key, adds those not found, and reads positions out of
 * fixed-column records. StationCount is the highest index in use, so the search includes it.
 * Creating an entry in a full table moves the entries above 1 down by one and leaves entry 0
 * alone, so an index kept from before the call may name another station afterwards.
 */
#include "receive/station_lookup.h"

#include "core/basic.h"

namespace kite::receive {

using core::Val;

int FindStationIndex(const core::World& w, const std::string& key) {
  std::string k9 = core::Left(key + std::string(9, ' '), 9);
  for (int i = 0; i <= w.stations.StationCount; ++i)
    if (w.stations.record[i].Cols(1, 9) == k9) return i;
  return -1;
}

int CreateStation(core::World& w, const std::string& key) {
  auto& t = w.stations;
  t.StationCount += 1;
  if (t.StationCount >= core::MaxStations) {
    // A full table drops its oldest entry; the new station goes to the end.
    t.StationCount = core::MaxStations - 1;
    for (int i = 1; i <= t.StationCount; ++i) {
      t.record[i] = t.record[i + 1];
      t.path[i] = t.path[i + 1];
      t.hourly[i] = t.hourly[i + 1];
      t.nextTime[i] = t.nextTime[i + 1];
      t.interval[i] = t.interval[i + 1];
    }
    // The shift has changed which station an index names, so this stored one is cleared.
    t.HookedStation = -1;
    float& limit = w.rx.PathLimit;
    if (limit > 22 && limit < 41) limit *= 0.97f;  // a full table tightens the path filter
  }
  int i = t.StationCount;
  t.CurrentStation = i;
  t.record[i] =
      core::Left(key + std::string(9, ' '), 9) + " @" + w.time.ZuluStamp + "0000.00N/00000.00W/";
  t.hourly[i].Clear();
  t.path[i].Clear();
  t.nextTime[i] = 0;
  t.interval[i] = 8;
  return i;
}

int FindOrCreateStation(core::World& w, const std::string& key) {
  int i = FindStationIndex(w, key);
  if (i < 0) return CreateStation(w, key);
  w.stations.CurrentStation = i;
  return i;
}

double RecordLat(const core::StationRecord& r) {
  // "4903.50N" from column 19 gives 49 + (10 * 0 + 3.50) / 60 = 49.058.
  double v = Val(r.Cols(19, 2)) + (10 * Val(r.Cols(21, 1)) + Val(r.Cols(22, 4))) / 60;
  return core::UCase(r.Cols(26, 1)) == "S" ? -v : v;
}

double RecordLon(const core::StationRecord& r) {
  double v = Val(r.Cols(28, 3)) + (10 * Val(r.Cols(31, 1)) + Val(r.Cols(32, 4))) / 60;
  return core::UCase(r.Cols(36, 1)) == "E" ? -v : v;
}

}  // namespace kite::receive
