// The own objects on the air: each on its own decaying timer, sent with its name and "*" while
// live or "_" once killed, and handed back to the heard objects when its period reaches the
// longest one; the position markers left from the own record; the resource line.
#include "transmit/own_objects.h"

#include <algorithm>
#include <cmath>

#include "map/plot.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_link.h"
#include "transmit/beacons.h"

namespace kite::transmit {

using station::World;

namespace {

// An object is looked at for the next-transmission display within this many seconds.
constexpr float kObjectLookAhead = 600;
// Markers are numbered with at most this many digits.
constexpr long kMarkerNumbers = 1000000;

bool Forced(const World& w) { return w.tx.ModeLetter == "X"; }

bool OwnObjectMark(char mark) { return mark == '+' || mark == '_'; }

}  // namespace

void SendObjects(World& w) {
  w.tx.NextObjectTime = w.Now() + kObjectLookAhead;
  for (int i = 1; i <= w.stations.StationCount && i < station::MaxStations; ++i)
    if (OwnObjectMark(w.stations.record[i].At(11))) SendObject(w, i);
}

void SendObject(World& w, int i) {
  auto& t = w.stations;
  auto& tx = w.tx;
  if (tx.UplinksOn == 0 || i < 1 || i > t.StationCount || i >= station::MaxStations) return;
  float now = w.Now();
  if (t.nextTime[i] > now && t.nextTime[i] < tx.NextObjectTime) tx.NextObjectTime = t.nextTime[i];
  bool forced = Forced(w);
  bool due = t.nextTime[i] < now && w.settings.XmtEnable != 0;
  if (!due && !forced) return;

  tnc::ChangePath(w);
  if (station::MapShown(w.display) && w.display.Quiet == 0) {
    float ring = 0;
    map::DrwUnit(w, ring, i, "", 0, 0);
  }
  tnc::Pause(w, w.settings.HfMode != 0 ? 0.8 : 0.4);
  // A live object goes out as a live one of anybody's ("*"): the "+" is this station's own mark.
  const station::StationRecord& r = t.record[i];
  char mark = r.At(11) == '+' ? '*' : r.At(11);
  tnc::SendPacket(w, 2, ";" + r.Cols(1, 9) + mark + r.From(12));
  if (forced) return;

  float period = t.interval[i];
  NextPeriod(w, period, 1.7, 1, true, t.nextTime[i]);
  // The period is kept as a whole number of seconds in 16 bits.
  t.interval[i] = static_cast<short>(std::min(std::lround(period), 32767L));
  // At the longest period the object is no longer scheduled here.
  if (t.interval[i] >= std::lround(w.settings.MaxPeriod)) t.record[i].SetAt(11, '*');
  tx.NextObjectTime = t.nextTime[i];
}

std::string ResourceLine(World& w, const std::string& name, const std::string& first,
                         const std::string& second, const std::string& third,
                         const std::string& fourth) {
  station::FixedText<70> line;
  line.Put(1, station::Key9(tnc::OwnCall(w)) + ">");
  auto put = [&](int col, const std::string& text) { line.Put(col, text, text.size()); };
  put(11, first);
  put(21, name);
  put(34, second);
  put(44, third);
  put(65, fourth);
  return line.Text();
}

void SendResource(World& w) { SendResource(w, w.decode.DxTable[0].Text()); }

void SendResource(World& w, const std::string& line) {
  // The resource report goes to its own destination: the TNC is set up for it and back again.
  auto& s = w.settings;
  std::string alt = s.AltNetTo;
  s.AltNetTo = "RESORC";
  tnc::InitTnc(w, 0);
  tnc::Pause(w, 2);
  tnc::SendPacket(w, 1, "DX de " + line);
  tnc::Pause(w, 4);
  s.AltNetTo = alt;
  tnc::InitTnc(w, 0);
}

std::string MarkerKey(World& w) {
  std::string own = w.stations.record[0].Cols(1, 9);
  int end = station::Instr(own, "-");
  if (end < 5 || end > 7) end = station::Instr(5, own, " ");
  if (end == 0) end = 10;
  std::string stem = station::Mid(own, std::max(1, end - 3), std::min(3, end - 1));
  w.tx.MarkerNumber = (w.tx.MarkerNumber + 1) % kMarkerNumbers;
  return stem + station::NumText(static_cast<double>(w.tx.MarkerNumber));
}

int SavePosMarker(World& w, const std::string& marker, StationUpdate update) {
  std::string key = station::Key9(MarkerKey(w));
  int k = station::FindOrAddStation(w, key);
  station::StationRecord r;
  r.Put(1, key + marker + w.stations.record[0].From(12));
  // A marker stands still: its speed is 0. Only a course/speed extension has a speed; a
  // power-height-gain or other extension in those columns is kept.
  if (r.At(41) == '/') r.Put(42, "000", 3);
  w.rx.WorkRecord = r;
  w.stations.CurrentStation = k;
  update(w);
  return k;
}

}  // namespace kite::transmit
