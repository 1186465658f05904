// DF reports and bearings: the own report built from a DF unit's line, true bearings, the PHG
// and DFS digits, and the cancelling of an old report.
#include "receive/df.h"

#include <algorithm>
#include <cmath>

#include "map/projection.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "station/position_text.h"
#include "station/station_table.h"

namespace kite::receive {

using station::Mid;
using station::Val;

namespace {

// The first digit of a whole number's text.
std::string FirstDigit(long v) {
  std::string t = station::NumText(static_cast<double>(v));
  for (char c : t)
    if (c >= '0' && c <= '9') return std::string(1, c);
  return "0";
}

// A digit of the code: the whole part of a figure, within 0..9.
long Digit(double v) { return station::Int(std::clamp(v, 0.0, 9.0)); }

// Bearings taken while driving stay on the map as fixed points, named after the own call.
void LeaveFixedPoint(station::World& w, const station::StationRecord& rec) {
  std::string own = w.stations.record[0].Cols(1, 9);
  int end = station::Instr(own, "-");
  if (end == 0) end = station::Instr(own, " ");
  if (end == 0) end = 10;
  std::string stem = Mid(own, std::max(1, end - 3), std::min(3, end - 1));
  std::string name;
  for (int tries = 0; tries < 1000; ++tries) {
    ++w.decode.DfFixCount;
    name = station::Left(stem + station::NumText(w.decode.DfFixCount) + std::string(9, ' '), 9);
    if (station::StationIndex(w, name) < 0) break;  // a point kept from an earlier drive stays
  }
  station::AddStation(w, name);
  int i = w.stations.CurrentStation;
  station::StationRecord point = rec;
  point.Put(1, name, 9);
  point.SetAt(11, '*');
  point.Put(42, "000", 3);
  w.stations.record[i] = point;
}

}  // namespace

std::string RangeDigit(const station::World& w) {
  double range = std::clamp(static_cast<double>(w.map.ViewRange), 0.03125, 8192.0);
  return FirstDigit(station::Int(std::log2(range) + 0.00001));
}

std::string PhgDigits(const std::string& mode, double power, double height, double gain,
                      double direction) {
  double p = mode == "PHG" ? std::sqrt(std::max(power, 0.0)) : power;
  double h = height / 10 > 0 ? std::log2(height / 10) + 0.5 : 0;
  double g = gain < 1 ? 0 : gain;
  double d = direction / 45 + 0.5;
  return FirstDigit(Digit(p)) + FirstDigit(Digit(h)) + FirstDigit(Digit(g)) + FirstDigit(Digit(d));
}

void BuildDfReport(station::World& w, int bearing, int hits, int quality, const std::string& label,
                   std::string& record) {
  std::string r = RangeDigit(w);
  // The DF antenna turns with the vehicle.
  int b = bearing + static_cast<int>(w.localGps.OwnHeading);
  if (b > 360) b -= 360;
  if (b == 0) b = 1;
  std::string report = station::PadNumber(b, 3) + "/" + FirstDigit(hits) + r + FirstDigit(quality);
  station::StationRecord rec(record);
  rec.SetAt(37, '\\');
  rec.Put(45, "/" + report + label);
  record = rec.Text();
  station::Notice(w, station::NoticeArea::kTopLine, "DF Bearing and Hits-Quality = " + report, 13);
  if (w.settings.GpsOnTncPort != 0 && Val(rec.ColsView(42, 3)) != 0) {
    int keep = w.stations.CurrentStation;  // the packet's station stays current
    LeaveFixedPoint(w, rec);
    w.stations.CurrentStation = keep;
  }
}

std::string TrueBearing(station::World& w, const std::string& answer) {
  std::string a = station::UCase(station::Trim(answer));
  char last = a.empty() ? ' ' : a.back();
  double value = (last == 'R' || last == 'M') ? Val(station::Left(a, a.size() - 1)) : Val(a);
  double b = value;
  if (last == 'R') {
    if (w.localGps.OwnHeading == 0) {
      if (w.display.Quiet == 0) {
        int row = w.display.PromptRow - 2;
        w.screen().ClearRow(row);
        w.screen().PrintAt(row, 1, " Vehicle HEADING is ZERO!  Use INPUT-MY-HEADING to set! []",
                           14);
        station::FrameRow(w, row, 14);
      }
      station::AlertTone(w, 1);
      platform::SleepUnlessStopped(w.clock(), 2);
      b = 0;
    } else {
      b = value + w.localGps.OwnHeading;
    }
  } else if (last == 'M') {
    b = value + w.settings.MagVariation;
  }
  if (b > 360) {
    b = std::fmod(b, 360);
    if (b == 0) b = 360;
  }
  // A bearing below north (a west variation on a small reading) is brought round the circle.
  if (b < 0) b = std::fmod(b, 360) + 360;
  return station::PadNumber(b, 3);
}

void CancelOldDfReport(station::World& w) {
  float& t = w.decode.DfReportTime;
  if (t == 0) return;
  // Seconds since the report; a report from before midnight is measured across it, so that a
  // bearing taken at half past eleven is not cancelled at the first hour change after midnight.
  float elapsed = w.Now() - t;
  if (elapsed < -43200) elapsed += 86400;
  if (elapsed > 7200) {
    w.stations.record[0].Put(38, "Beam heading canceled after 2 hours");
    t = 0;
  }
}

}  // namespace kite::receive
