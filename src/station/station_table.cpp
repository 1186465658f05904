// The station and status tables: finding, adding, deleting and ordering entries, and the status
// update.
#include "station/station_table.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>

#include "station/basic.h"
#include "station/call_key.h"
#include "station/log.h"
#include "station/notice_sink.h"
#include "station/time_stamps.h"

namespace kite::station {

namespace {

// An entry that was marked by the operator or heard within this many hours survives one
// overflow as the second-oldest entry.
constexpr float kRecentHours = 1.4f;

double Coordinate(const StationRecord& r, int deg_col, int deg_len) {
  auto c = static_cast<std::size_t>(deg_col), n = static_cast<std::size_t>(deg_len);
  std::size_t m = c + n;  // first minutes column
  return Val(r.ColsView(c, n)) + (10 * Val(r.ColsView(m, 1)) + Val(r.ColsView(m + 1, 4))) / 60;
}

// Renumbers the entries of all five fields alike: `op` is applied to each field.
template <typename Op>
void EachField(StationTable& t, Op op) {
  op(t.record);
  op(t.path);
  op(t.hourly);
  op(t.interval);
  op(t.nextTime);
}

// The indexes into the table kept elsewhere, which follow their entries when the entries move.
std::array<int*, 6> TableIndexes(World& w) {
  auto& t = w.stations;
  return {&t.ShownWeatherStation, &t.WaypointFrom,  &t.WaypointTo,
          &t.AlarmStation,        &t.HookedStation, &w.loop.LateFixStation};
}

// Entries from+1 .. to+1 move down to from .. to, all five fields (row to+1 keeps its value).
void ShiftDown(StationTable& t, int from, int to) {
  if (to < from) return;
  auto f = static_cast<std::size_t>(from), l = static_cast<std::size_t>(to);
  EachField(t, [&](auto& field) { field.ShiftDown(f, l); });
}

void SwapEntries(StationTable& t, int a, int b) {
  auto x = static_cast<std::size_t>(a), y = static_cast<std::size_t>(b);
  EachField(t, [&](auto& field) { field.Swap(x, y); });
}

// An index into the table after entry `gone` was deleted: the same entry one lower, or none.
void AfterDelete(int& index, int gone) {
  if (index == gone)
    index = -1;
  else if (index > gone)
    --index;
}

// An index after entries `a` and `b` exchanged places: it stays with its entry.
void AfterSwap(int& index, int a, int b) {
  if (index == a)
    index = b;
  else if (index == b)
    index = a;
}

// An index after entry `from` moved to `to` (from < to) and the entries between moved down.
void AfterRotate(int& index, int from, int to) {
  if (index == from)
    index = to;
  else if (index > from && index <= to)
    --index;
}

// Moves entry `from` to `to` (from < to), the entries between one down, and every index that
// points into the table with them.
void RotateEntry(World& w, int from, int to) {
  auto f = static_cast<std::size_t>(from), l = static_cast<std::size_t>(to);
  EachField(w.stations, [&](auto& field) { field.Rotate(f, l); });
  for (int* index : TableIndexes(w)) AfterRotate(*index, from, to);
}

bool Protected(const World& w, int i) {
  const StationRecord& r = w.stations.record[i];
  return r.At(10) != ' ' || StampAge(w, r.ColsView(11, 8)) < kRecentHours;
}

}  // namespace

std::string Key9(std::string_view call) { return std::string(CallKey::Of(call).View()); }

double RecordLatitude(const StationRecord& r) {
  double v = Coordinate(r, 19, 2);
  return r.At(26) == 'S' || r.At(26) == 's' ? -v : v;
}

double RecordLongitude(const StationRecord& r) {
  double v = Coordinate(r, 28, 3);
  return r.At(36) == 'E' || r.At(36) == 'e' ? -v : v;
}

bool HasPosition(const StationRecord& r) {
  return RecordLatitude(r) != 0 || RecordLongitude(r) != 0;
}

int StationIndex(const World& w, std::string_view key, int first) {
  const auto& t = w.stations;
  const CallKey k = CallKey::Of(key);
  int last = std::min(t.StationCount, MaxStations - 1);
  int from = std::max(first, 0);
  if (from > last) return -1;
  int found =
      t.record.FirstRowOf(k, static_cast<std::size_t>(from), static_cast<std::size_t>(last));
#ifndef NDEBUG
  // The index gives what reading the records one by one gives.
  int scanned = -1;
  for (int i = from; i <= last && scanned < 0; ++i)
    if (t.record[static_cast<std::size_t>(i)].View().substr(0, 9) == k.View()) scanned = i;
  assert(found == scanned);
#endif
  return found;
}

void FindStation(World& w, std::string_view key) {
  w.stations.CurrentStation = StationIndex(w, key);
}

int FindOrAddStation(World& w, std::string_view key) {
  FindStation(w, key);
  if (w.stations.CurrentStation < 0) AddStation(w, key);
  return w.stations.CurrentStation;
}

void AddStation(World& w, std::string_view key) {
  auto& t = w.stations;
  w.rx.NewStationFlag = true;
  t.StationCount += 1;
  if (t.StationCount >= MaxStations) {
    t.StationCount = MaxStations;
    KillStation(w, 999);
    // The second-oldest entry, now the oldest, is kept when it is marked or was heard lately:
    // it moves to the end of the old entries, just before the new station.
    if (t.StationCount > 2 && Protected(w, 1)) RotateEntry(w, 1, t.StationCount - 1);
    float& limit = w.rx.PathLimit;
    if (limit > 22 && limit < 41) limit *= 0.97f;  // a full table tightens the path filter
    if (w.display.Quiet == 0 && !t.FullNoticeShown) {
      int row = w.display.PromptRow - 3;
      w.screen().PrintAt(
          row, 1, "Arrays full.  Beginning to overwrite old stns.  Use KITEmax.EXE for more room.",
          15);
      FrameRow(w, w.display.PromptRow, 14);
      t.FullNoticeShown = true;
    }
  }
  if (w.tx.CwStatusNotice) MorseAlert(w, "N");
  int i = t.StationCount;
  t.CurrentStation = i;
  // The key, " @", the time stamp and no position, put together in place on blanks.
  {
    char text[StationRecord::kWidth];
    std::memset(text, ' ', sizeof text);
    std::size_t n = 0;
    auto add = [&](std::string_view part) {
      std::size_t k = std::min(part.size(), sizeof text - n);
      std::memcpy(text + n, part.data(), k);
      n += k;
    };
    std::size_t kn = std::min<std::size_t>(key.size(), 9);
    add(key.substr(0, kn));
    add(std::string_view("         ", 9 - kn));
    add(" @");
    add(w.time.ZuluStamp);
    add("0000.00N/00000.00W/");
    t.record[i] = std::string_view(text, sizeof text);
  }
  t.hourly[i].Clear();
  t.path[i].Clear();
  t.nextTime[i] = 0;
  t.interval[i] = 8;
}

void KillStation(World& w, int index) {
  auto& t = w.stations;
  if (index == 999) index = 1;
  // The own station and entries past the end are never deleted.
  if (index < 1 || index > t.StationCount) return;
  t.StationCount -= 1;
  ShiftDown(t, index, t.StationCount);
  int gone = index;
  AfterDelete(t.ShownWeatherStation, gone);
  // A held fix of the own station (index 0) is not touched by deleting another entry.
  if (w.loop.LateFixStation > 0) AfterDelete(w.loop.LateFixStation, gone);
  AfterDelete(t.WaypointTo, gone);
  AfterDelete(t.WaypointFrom, gone);
  AfterDelete(t.AlarmStation, gone);
  t.HookedStation = -1;
}

void KillObjectEverywhere(World& w, int index) {
  auto& t = w.stations;
  if (index < 1 || index > t.StationCount) return;
  t.record[index].SetAt(11, '_');
  t.interval[index] = 8;
  t.nextTime[index] = w.Now();
}

void FindStatus(World& w, std::string_view key) {
  auto& s = w.status;
  const CallKey k = CallKey::Of(key);
  s.CurrentStatus = -1;
  int last = std::min(s.StatusCount, MaxStatus);
  for (int i = 0; i <= last; ++i) {
    if (CallKey::At(s.line[i].View().data()) == k) {
      s.CurrentStatus = i;
      return;
    }
  }
}

void AddStatus(World& w, std::string_view key) {
  auto& s = w.status;
  w.rx.PacketLabel = "Add:";
  s.StatusCount += 1;
  if (s.StatusCount >= MaxStatus) {
    s.StatusCount = MaxStatus;
    DeleteStatus(w, 1);
  }
  s.CurrentStatus = s.StatusCount;
  // The key, a blank and the local stamp.
  StatusLine& line = s.line[s.CurrentStatus];
  line = CallKey::Of(key).View();
  line.Put(11, w.time.LocalStamp);
}

void DeleteStatus(World& w, int index) {
  auto& s = w.status;
  if (index < 1 || index > s.StatusCount) return;
  s.StatusCount -= 1;
  if (s.StatusPageTop > s.StatusCount) s.StatusPageTop = s.StatusCount;
  s.line.ShiftDown(static_cast<std::size_t>(index), static_cast<std::size_t>(s.StatusCount));
}

void UpdateStatus(World& w) {
  auto& rx = w.rx;
  if (!rx.StatusUpdate) return;
  rx.StatusUpdate = false;
  if (rx.PacketIsObject) return;
  auto& s = w.status;
  const CallKey key = CallKey::Of(rx.StatusKey);
  const std::string& status = rx.StatusText;
  FindStatus(w, key.View());
  bool created = false;
  if (s.CurrentStatus < 0) {
    AddStatus(w, key.View());
    created = true;
  }
  StatusLine& line = s.line[s.CurrentStatus];
  if (rx.StatusIsTncId) {
    w.stations.IdCount += 1;
    if (created) line.Put(18, ".TNC ID:" + status);
    if (w.display.Quiet == 0) FrameRow(w, w.display.PromptRow, 6);
    return;
  }
  bool same = RTrimView(status) == RTrimView(line.FromView(18));
  rx.PacketLabel = "BCN:";
  {
    // The key, a blank, the local stamp and the status text, put together in place.
    char text[StatusLine::kWidth];
    std::size_t n = 0;
    for (std::string_view part : {key.View(), std::string_view(" "),
                                  std::string_view(w.time.LocalStamp), std::string_view(status)}) {
      std::size_t k = std::min(part.size(), sizeof text - n);
      std::memcpy(text + n, part.data(), k);
      n += k;
    }
    line = std::string_view(text, n);
  }
  if (!status.empty() && status[0] == '>') rx.PacketLabel = "STA:";
  if (!same) {
    bool counts = !status.empty() &&
                  (status[0] == '>' || status[0] == '@' || status[0] == ':' || status[0] == 'T');
    std::string text = line.Trimmed();
    if (w.settings.SpaceMode != 0 || w.settings.MeteorScatterMode != 0) {
      text = rx.StatusPacket;
      counts = true;
    }
    if (counts || w.settings.OtherFilter == 0) LogAppend(w, text);
    rx.PacketLabel = "New:";
  }
  LiveLineRefresh(w, " Bcn");
}

void SortTables(World& w) {
  auto& s = w.status;
  for (int i = 1; i <= s.StatusCount; ++i)
    for (int j = i + 1; j <= s.StatusCount; ++j)
      if (s.line[j].ColsView(11, 6) < s.line[i].ColsView(11, 6))
        s.line.Swap(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
  if (w.display.Quiet == 0) {
    int row = w.display.PromptRow - 1;
    w.screen().PrintAt(row, 1, "Ordering POSITS list with latest last...", 14);
  }
  auto& t = w.stations;
  for (int i = 1; i <= t.StationCount; ++i)
    for (int j = i + 1; j <= t.StationCount; ++j)
      if (t.record[j].ColsView(12, 6) < t.record[i].ColsView(12, 6)) {
        SwapEntries(t, i, j);
        // Every index into the table follows its entry, so that a held fix or a waypoint link
        // still belongs to its station after the ordering.
        for (int* index : TableIndexes(w)) AfterSwap(*index, i, j);
      }
}

}  // namespace kite::station
