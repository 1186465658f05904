// The station update: the decoded record stored with the movement filter, the proximity alarm,
// the plot on the map and the track.
#include "receive/station_update.h"

#include <cmath>

#include "map/map_draw.h"
#include "map/plot.h"
#include "persist/history.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "station/station_table.h"

namespace kite::receive {

using namespace station;

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int kTrackFlushAt = 159;

void Print(World& w, const StationRecord& r) {
  if (w.dev.printer) w.dev.printer->PrintLine(r.Trimmed());
}

// Makes room in the track memory: the history file takes it, or the 10 oldest lines go.
void FlushTrack(World& w) {
  auto& tm = w.track;
  persist::SaveTrack(w);
  if (tm.TrackCount < kTrackFlushAt) return;
  // Nothing was written (logging off, or no history directory): the oldest lines make room,
  // so the memory never runs past its last line.
  int keep = std::max(0, tm.TrackCount - 10);
  tm.TrackStart = (tm.TrackStart + tm.TrackCount - keep) % 161;
  tm.TrackCount = keep;
}

}  // namespace

bool FollowStation(World& w, double lat, double lon) {
  auto& m = w.map;
  double d_lon = m.CenterLon - lon, d_lat = m.CenterLat - lat;
  if (std::fabs(d_lon) >= 1) return false;
  double cos_lat = std::cos(m.CenterLat * kDegree);
  double lon_half = m.ViewRange / (50 * cos_lat);
  double lat_half = 0.7 * m.ViewRange / 50;
  double shift_lon = 0, shift_lat = 0;
  bool moved = false;
  if (std::fabs(d_lon) > lon_half) {
    shift_lon = 0.8 * lon_half * (d_lon > 0 ? 1 : -1);
    moved = true;
  }
  if (std::fabs(d_lat) > lat_half) {
    shift_lat = 0.8 * lat_half * (d_lat > 0 ? 1 : -1);
    moved = true;
  }
  if (moved) {
    m.CenterLon = static_cast<float>(lon - shift_lon);
    m.CenterLat = static_cast<float>(lat - shift_lat);
  }
  return moved;
}

void UpdateStation(World& w) {
  auto& t = w.stations;
  auto& rx = w.rx;
  int cs = t.CurrentStation;
  if (cs < 0 || cs >= MaxStations) return;
  rx.PositionUpdate = false;
  const StationRecord work = rx.WorkRecord;

  // A "%" or "&" in the stamp or position columns marks a garbled position.
  std::string_view head = work.View().substr(10, 26);
  if (head.find('%') != std::string_view::npos || head.find('&') != std::string_view::npos) return;

  double lat = RecordLatitude(work), lon = RecordLongitude(work);
  const StationRecord old = t.record[cs];
  double old_lat = RecordLatitude(old), old_lon = RecordLongitude(old);

  char symbol = work.At(37);
  bool fine = t.PosFilterFine;
  double limit = fine ? 0.0001 : 0.0007;
  bool changed = std::fabs(lat - old_lat) > limit || std::fabs(lon - old_lon) > limit;
  if (fine && (symbol == '_' || symbol == 'W' || symbol == '\\')) changed = true;
  if (!changed &&
      station::RTrimView(work.ColsView(45, 31)) != station::RTrimView(old.ColsView(45, 31)))
    changed = !(symbol == '_' && w.settings.LogWeather == 0);
  if (changed) {
    if (old.At(10) == 'A') t.AlarmStation = cs;
    int mode = static_cast<int>(w.settings.PrintMode);
    if ((mode & 0x40) || ((mode & 0x20) && symbol == '_') || ((mode & 0x04) && work.At(11) == '*'))
      Print(w, work);
  }

  // Proximity alarm around the own position. A report without a position is never near (an own
  // position still at 0, 0 would otherwise raise the alarm for every new station).
  if (cs != 0 && t.RadarRange > 0 && HasPosition(work)) {
    double cos_centre = std::cos(w.map.CenterLat * kDegree);
    bool near = std::fabs(w.own.OwnLat - lat) < t.RadarRange &&
                std::fabs(w.own.OwnLon - lon) < t.RadarRange / cos_centre;
    if (near && (!t.RadarMarkedOnly || old.At(10) == 'R') &&
        (rx.NewStationFlag || t.RadarAllReports || t.RadarMarkedOnly)) {
      t.AlarmStation = cs;
      t.record[cs].SetAt(10, 'A');
    }
  }

  if (cs == 0) {
    w.own.OwnLat = static_cast<float>(lat);
    w.own.OwnLon = static_cast<float>(lon);
  }

  bool plotted = true;
  auto& d = w.display;
  // Drawn only on the map in view: the map is not kept on a second page while a text page is
  // shown, and the redraw that brings it back plots every station as it stands.
  if (d.Quiet == 0 && MapShown(d)) {
    float ring = 0;
    // The previous place keeps a dim mark (not on a monochrome display).
    if (d.DisplayModeNumber != 2) map::DrwUnit(w, ring, cs, "", 0, 2);
    if (old.At(10) == 'T' && FollowStation(w, lat, lon)) {
      map::DrawMap(w);
      Notice(w, NoticeArea::kTopLine, "   AUTO-TRACK MODE IS ON", 14, 14);
    }
    t.record[MaxStations] = work;
    ring = 0;
    plotted = map::DrwUnit(w, ring, MaxStations, "", 0, 1);
  }
  if (!plotted && t.IgnoreFilter) {
    if (d.Quiet == 0) w.screen().PrintAt(d.PromptRow, 1, "Ignr", 15);
    return;
  }

  // Merge: a short report leaves the end of a longer previous comment in place; the marker in
  // column 10 belongs to the operator and stays.
  StationRecord& rec = t.record[cs];
  rec.Put(1, work.Cols(1, 9), 9);
  if (work.At(10) == '%') {
    rec.Put(11, work.From(11), 70);
  } else {
    std::string_view text = RTrimView(work.ColsView(11, 70));
    rec.Put(11, text, text.size());
  }

  if (changed) {
    if (w.track.TrackCount >= kTrackFlushAt) FlushTrack(w);
    w.track.TrackCount += 1;
    w.track.line(w.track.TrackCount) = rec;
  }

  LiveLineRefresh(w, " Pos");
}

}  // namespace kite::receive
