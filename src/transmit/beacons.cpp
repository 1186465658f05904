// The own beacons: the status and position reports, their forms, and the period that starts
// short, grows after every beacon and is cut back when the position or comment changes.
#include "transmit/beacons.h"

#include <algorithm>
#include <cmath>

#include "map/map_draw.h"
#include "map/plot.h"
#include "persist/backup.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "tnc/command_reply.h"
#include "tnc/line_reader.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_link.h"
#include "transmit/own_objects.h"

namespace kite::transmit {

using station::Mid;
using station::World;

namespace {

// The TNC type code of the Kenwood TH-D7, whose own GPS feeds no position here.
constexpr int kKenwoodThD7 = 4;
// Last three characters of a record that a weather station's report ends in.
constexpr const char* kWeatherTags = "UII U2k Dvs Max";

bool Forced(const World& w) { return w.tx.ModeLetter == "X"; }

// A local device feeds the own reports: the position period then restarts at half the device
// rate instead of a few seconds.
bool LocalDevice(const World& w) {
  const auto& s = w.settings;
  return station::DeviceOn(s.GpsDevice) || s.GpsOnTncPort != 0 || station::DeviceOn(s.DfDevice) ||
         s.DfUnitType != 0 || station::DeviceOn(s.WxDevice);
}

// A live GPS moves the own station: its reports then keep their time stamp.
bool LiveGps(const World& w) {
  const auto& s = w.settings;
  return (station::DeviceOn(s.GpsDevice) || s.GpsOnTncPort != 0) &&
         tnc::TncTypeNumber(w) != kKenwoodThD7 && s.GpsOnTncPortOff == 0;
}

// The three base-91 characters of a coordinate scaled to whole steps.
std::string Base91(double v) {
  std::string out;
  for (int k = 2; k >= 0; --k) {
    double unit = std::pow(91.0, k);
    out += static_cast<char>(33 + static_cast<long>(std::floor(v / unit)));
    v = std::fmod(std::nearbyint(v), std::nearbyint(unit));
  }
  return out;
}

char Code91(double v) { return static_cast<char>(33 + std::lround(v)); }

// The midnight step: every schedule starts again from the new day.
void Rebase(World& w, const OutgoingMessages& messages) {
  auto& tx = w.tx;
  tx.NextStatusTime = tx.StatusPeriod;
  tx.NextPositTime = tx.PositPeriod;
  if (messages.midnight) messages.midnight(w);
  auto& t = w.stations;
  for (int i = 0; i < station::MaxStations; ++i) t.nextTime[i] = static_cast<float>(t.interval[i]);
  if (w.settings.MidnightSave != 0) {
    std::string d = w.clock().DateText();  // mm-dd-yyyy
    persist::SaveBackup(w, "BAKS\\MN" + Mid(d, 9, 2) + Mid(d, 1, 2) + Mid(d, 4, 2) + ".BK");
  }
}

}  // namespace

int PathHops(const std::string& a) {
  // The elements up to a "/" count one each, a numbered one ("WIDE3-3") its number of hops;
  // each element's number is its own, so the last one's is not counted again for another.
  int b = station::Instr(a, "/");
  if (b == 0) b = static_cast<int>(a.size());
  int n = 0;
  for (int start = 1; start <= b + 2;) {
    int comma = station::Instr(start, a, ",");
    int end = comma == 0 ? static_cast<int>(a.size()) : comma - 1;
    ++n;
    int g = station::Instr(start, a, "-");
    if (g > 1 && g <= end) {
      int v = static_cast<int>(station::Val(Mid(a, g - 1, 1)));
      if (v != 0) n += v - 1;
    }
    if (comma == 0) break;
    start = comma + 1;
  }
  return n;
}

float PeriodLimit(const World& w) {
  int n = w.settings.ZipLanMode != 0 ? 3 : PathHops(w.settings.UnprotoPath);
  float limit = n > 1 ? 450.0f * static_cast<float>(n) : 600.0f;
  return std::min(limit, w.settings.MaxPeriod);
}

void NextPeriod(World& w, float& period, double factor, double cap, bool capped, float& next) {
  float limit = PeriodLimit(w);
  double r = w.dev.random->Next();
  double p = 2 + (factor - 0.25 + r / 2) * period;
  if (capped && p > cap * limit) p = cap * limit;
  period = static_cast<float>(p);
  next = w.Now() + period;
}

std::string GridLocatorOf(double lat, double lon) {
  double e = 180 - lon, n = 90 + lat;  // east of the antimeridian, north of the pole
  e = std::clamp(e, 0.0, 359.9999);
  n = std::clamp(n, 0.0, 179.9999);
  std::string g;
  g += static_cast<char>('A' + static_cast<int>(e / 20));
  g += static_cast<char>('A' + static_cast<int>(n / 10));
  g += static_cast<char>('0' + static_cast<int>(std::fmod(e, 20) / 2));
  g += static_cast<char>('0' + static_cast<int>(std::fmod(n, 10)));
  g += static_cast<char>('a' + static_cast<int>(std::fmod(e, 2) * 12));
  g += static_cast<char>('a' + static_cast<int>(std::fmod(n, 1) * 24));
  return g;
}

std::string CompressedPosition(World& w, const station::StationRecord& r) {
  double lat = station::RecordLatitude(r), lon = station::RecordLongitude(r);
  std::string y = Base91((90 - lat) * 4186), x = Base91((180 - lon) * 2093);
  bool course = r.At(41) == '/';
  bool phg = r.Cols(38, 3) == "PHG";
  std::string ext = "!!!";
  if (!course && !phg) {
    ext = "  !";
  } else if (course) {
    double c = station::Val(r.Cols(38, 3)), sp = station::Val(r.Cols(42, 3));
    if (c + sp > 0)
      ext = std::string(1, Code91(c / 4)) + Code91(std::log(sp + 1) / std::log(1.08)) + "!";
  } else {
    double range = map::PhgRadius(w, r.ColsView(38, 7)).radius;
    if (range != 10) ext = std::string("{") + Code91(std::log(range / 2) / std::log(1.08)) + "!";
  }
  // The comment follows the data extension (course/speed or PHG and its "/").
  std::size_t comment = 38;
  if (course) comment = 45;
  if (phg) comment = r.At(45) == '/' ? 46 : 45;
  return std::string(1, r.At(27)) + y + "!" + x + "!" + r.At(37) + ext + r.From(comment);
}

std::string PositionText(World& w, int& start) {
  auto& own = w.stations.record[0];
  const auto& s = w.settings;
  double speed = 0;
  if (own.At(41) == '/' && own.Cols(42, 3).find('%') == std::string::npos)
    speed = station::Val(own.Cols(42, 3));
  if (own.At(38) == 'P') speed = 0;
  std::string trimmed = own.Trimmed();
  bool weatherTag = station::Instr(kWeatherTags, station::Right(trimmed, 3)) > 0;
  bool manualWx = (own.At(37) == '_' || own.At(37) == 'W') && station::Right(trimmed, 3) == "ual";
  start = 9;
  if (!LiveGps(w) && speed == 0 && !weatherTag && !manualWx) {
    own.Put(11, "@" + w.time.ZuluStamp, 8);
    start = 2;
  }
  station::StationRecord copy = own;
  if (s.XmtFormat == -1) copy.Put(19, CompressedPosition(w, own) + station::Space(20));
  const std::string& grid = w.tx.GridLocator;
  if (s.GridFormat == 99) return "[" + grid + "]" + own.From(38);
  if (s.GridFormat == -1) return ">" + grid + own.At(27) + own.At(37) + " " + own.From(38);
  return start == 2 ? "=" + copy.From(19) : copy.From(11);
}

void StatusBeacon(World& w) {
  auto& tx = w.tx;
  const auto& s = w.settings;
  bool forced = Forced(w);
  if (!(tx.NextStatusTime < w.Now() || forced)) return;
  const station::StatusLine& status = w.status.line[0];
  if (tnc::MayTransmit(w)) {
    if (s.SpaceMode != 0 || s.GridFormat != 0) {
      tx.GridLocator = GridLocatorOf(station::RecordLatitude(w.stations.record[0]),
                                     station::RecordLongitude(w.stations.record[0]));
      tnc::SendPacket(w, 1,
                      ">" + tx.GridLocator + w.stations.record[0].At(37) + " " + status.From(26));
    } else if (!station::SameInCaps(status.ColsView(26, 4), "NONE") &&
               !station::Trim(status.From(26)).empty()) {
      // An empty status is no status either: a bare ">" would go out.
      if (!forced && s.ZipLanMode == 0) {
        // The TNC keeps a beacon of its own that tells the station is off the air, which it
        // sends by itself after the station has ended.
        // A TNC that did not answer the probe is not waited for again. The packets the TNC
        // hears during the exchange are no replies: they are kept for the receive step.
        bool answers = tnc::ProbeCommandMode(w);
        std::string heard;
        auto reply = [&] {
          if (answers) tnc::ReadReply(w, tnc::kReplyTimeout, heard);
        };
        tnc::SendCommand(w, "MYCALL " + tnc::OwnCall(w));
        reply();
        tnc::SendCommand(w, "D");
        reply();
        // Without a position of its own the station leaves the TNC no position to beacon.
        const auto& own = w.stations.record[0];
        if (own.Cols(19, 4) != "0000") {
          tnc::SendCommand(
              w, "BT !" + station::RTrim(own.Cols(19, 19)) + "KITE QRT @" + w.time.ZuluStamp);
          tnc::Pause(w, 0.1);
          reply();
        }
        tnc::SendCommand(w, w.tnc.UnprotoCmd + s.UnprotoPath);
        tnc::Pause(w, 0.1);
        w.tnc.TncPath = s.UnprotoPath;
        tnc::SendCommand(w, "conv");
        tnc::HandBackHeard(w, heard);
      }
      tnc::SendPacket(w, 2, status.From(18));
    }
  }
  // The period grows even when nothing was sent.
  NextPeriod(w, tx.StatusPeriod, 2.1, 1, true, tx.NextStatusTime);
}

void PositionBeacon(World& w) {
  auto& tx = w.tx;
  const auto& s = w.settings;
  bool forced = Forced(w);
  if (!(tx.NextPositTime < w.Now() || forced)) return;
  // The raw GPS sentences are the position of a station that beacons them.
  if (s.ZipLanMode != 0 || s.GpsOnTncPort == 99) return;
  auto& own = w.stations.record[0];
  bool may = tnc::MayTransmit(w);
  tx.GridLocator = GridLocatorOf(station::RecordLatitude(own), station::RecordLongitude(own));
  if (may) tnc::ChangePath(w);
  int start = 2;
  std::string t = PositionText(w, start);
  if (may && own.Cols(19, 4) != "0000") tnc::SendPacket(w, 2, station::RTrim(t));
  // A new position or comment restarts fast reporting; a new course or speed does not.
  // The latitude's hemisphere letter only says whether someone is at the keyboard: it is
  // compared in capitals, so walking away does not count as a move.
  auto position = [start](const std::string& text) {
    std::string p = Mid(text, start, 19);
    if (p.size() > 7 && (p[7] == 'n' || p[7] == 's')) p[7] = static_cast<char>(p[7] - 32);
    return p;
  };
  const std::string& last = tx.LastPosit;
  if (position(t) != position(last) || Mid(t, start + 26) != Mid(last, start + 26))
    tx.PositPeriod = LocalDevice(w) ? s.DeviceXmtRate / 2 : 4;
  if (tx.WxEnterTime != 0 && station::SinceAbs(w.Now(), tx.WxEnterTime) > 1800) {
    own.SetAt(37, '/');
    tx.WxEnterTime = 0;
  }
  if (!forced) NextPeriod(w, tx.PositPeriod, 1.9, 1, true, tx.NextPositTime);
  tx.LastPosit = t;
}

void RestartStatus(World& w) {
  w.tx.StatusPeriod = 8;
  w.tx.NextStatusTime = w.Now();
}

void TransmitAll(World& w, const OutgoingMessages& messages) {
  auto& tx = w.tx;
  float now = w.Now();
  if (now < tx.LastTransmitAll) Rebase(w, messages);
  tx.LastTransmitAll = now;
  if (Forced(w) || w.settings.XmtEnable != 0) {
    StatusBeacon(w);
    PositionBeacon(w);
    SendObjects(w);
    if (messages.pass) messages.pass(w, "");
  }
  tx.ModeLetter.clear();
  // OTHER-Redraw: the map in view is drawn again every redraw period.
  const auto& s = w.settings;
  if (s.RedrawOn != 0 && station::MapShown(w.display) &&
      station::SinceAbs(now, w.maps.RedrawStart) > s.RedrawPeriod)
    map::RedrawMap(w);
}

}  // namespace kite::transmit
