// Raw NMEA sentences, of other stations and of the own GPS, decoded into station records.
#include "receive/nmea.h"

#include <cmath>

#include "gps/local_gps.h"
#include "gps/nmea_log.h"
#include "receive/dispatch.h"
#include "receive/station_update.h"
#include "station/basic.h"
#include "station/station_table.h"

namespace kite::receive {

using station::Instr;
using station::Mid;
using station::MidView;

namespace {

constexpr const char* kSsidSymbols = "aUfbYX's><OjRkv";
// Letter, then the offset added to destination character 5; the first seven entries are
// primary symbols, the rest alternate ones. "C" reads characters 5-6 as a number instead.
constexpr const char* kDestinationSymbols =
    "B-33,P00,M-24,H08,L32,J74,C00,O-33,A00,N-24,D08,S32,Q74,C00,E00";

int Length(const std::string& s) { return static_cast<int>(s.size()); }

// Characters of the current field: up to the next ",", the checksum's "*" or the end.
int FieldLength(const NmeaFields& n) {
  int k = 0;
  for (int i = n.f; i <= Length(n.line); ++i, ++k) {
    char ch = station::Ch(n.line, i);
    if (ch == ',' || ch == '*') break;
  }
  return k;
}

// A course or speed field as the record holds it: its whole-number part as three digits with
// leading zeros ("45.00" and "045.0" are both "045"; receivers give any number of decimals).
std::string WholeField(const NmeaFields& n) {
  double v = station::Val(MidView(n.line, n.f, FieldLength(n)));
  if (!(v > 0)) v = 0;
  if (v > 999) v = 999;
  return station::ZeroPad(station::Fix(v), 3);
}

// Padded with blanks or cut to `width`.
std::string Pad(const std::string& s, std::size_t width) {
  int n = static_cast<int>(width);
  return station::Left(s + station::Space(n), n);
}

// "/A=" + the whole feet as six digits + a blank.
std::string AltitudeText(double feet) {
  if (!std::isfinite(feet)) feet = 0;
  if (feet > 999999) feet = 999999;
  if (feet < -99999) feet = -99999;
  return "/A=" + station::ZeroPad(station::Fix(feet), 6) + " ";
}

// The altitude field at the pointer and its unit after it; metres become feet.
bool ReadAltitude(station::World& w, NmeaFields& n, double& feet) {
  if (!NextField(w, n)) return false;
  feet = station::Val(MidView(n.line, n.f, FieldLength(n)));
  NmeaFields unit = n;
  if (NextField(w, unit) && station::Ch(n.line, unit.f) == 'M') feet *= 3.2804;
  return true;
}

// Symbol from the SSID of the key: table "/" and a code per SSID 1..15; none gives "//".
std::string SsidSymbol(const std::string& key) {
  int dash = Instr(key, "-");
  if (dash == 0) return "//";
  // The number is tested before it becomes an integer: a huge one is no SSID either.
  double value = station::Val(MidView(key, dash + 1));
  if (!(value >= 1 && value < 16)) return "//";
  int ssid = static_cast<int>(value);
  return "/" + Mid(kSsidSymbols, ssid, 1);
}

// The destination of the packet header (without SSID), padded to 9.
std::string PacketDestination(const std::string& line, int c) {
  int s = Instr(4, line, ">") - 1;
  if (s < 1 || c <= s + 2) return std::string(9, ' ');
  return Pad(Destination(line, s, c), 9);
}

// A destination "GPS", "SYM" or "SPC" + letter + characters names the symbol.
void DestinationSymbol(const std::string& dest, std::string& symbol) {
  std::string head = dest.substr(0, 3);
  if (head != "GPS" && head != "SYM" && head != "SPC") return;
  char letter = dest[3];
  if (letter == ' ') return;
  std::string table = kDestinationSymbols;
  int index = 0;
  for (std::size_t at = 0; at < table.size(); ++index) {
    std::size_t comma = table.find(',', at);
    std::string entry =
        table.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    at = comma == std::string::npos ? table.size() : comma + 1;
    if (entry[0] != letter) continue;
    if (letter == 'C') {
      int value = static_cast<int>(station::Val(dest.substr(4, 2)));
      symbol = "/" + std::string(1, static_cast<char>(value + 32));
      return;
    }
    char t = index < 7 ? '/' : '\\';
    if (dest[5] != ' ') t = dest[5];
    int offset = static_cast<int>(station::Val(entry.substr(1)));
    symbol = std::string(1, t) + std::string(1, static_cast<char>(dest[4] + offset));
    return;
  }
}

// Time of day for the held fix; 0 means "nothing held", so exactly midnight counts as just after.
float HeldTime(station::World& w) {
  float now = w.Now();
  return now == 0 ? 0.001f : now;
}

}  // namespace

bool NextField(station::World& w, NmeaFields& n) {
  if (n.f < 1 || n.f > 138) {
    w.rx.PacketLabel = "NoComma?";
    n.f = 1;
    return false;
  }
  int comma = Instr(n.f, n.line, ",");
  if (comma == 0) return false;
  n.f = comma + 1;
  char there = station::Ch(n.line, n.f);
  return there != ',' && there != '*' && there != '\0';
}

std::string ReadLatLon(station::World& w, NmeaFields& n, bool& ok) {
  ok = true;
  auto field = [&](int width) {
    bool good = NextField(w, n);
    if (!good || FieldLength(n) < width) ok = false;
    return Mid(n.line, n.f, width);
  };
  std::string lat = field(7);
  std::string ns = field(1);
  std::string lon = field(8);
  std::string ew = field(1);
  std::string up_ns = station::UCase(ns), up_ew = station::UCase(ew);
  if (up_ns != "N" && up_ns != "S") ok = false;
  if (up_ew != "E" && up_ew != "W") ok = false;
  std::string text = lat + ns + "/" + lon + ew;
  if (!ok && n.own) gps::ShowStatusBox(w, "BAD NMEA L/L: " + Pad(text, 19), 11);
  return text;
}

std::string ReadGpsTime(station::World& w, NmeaFields& n) {
  if (!NextField(w, n) || FieldLength(n) < 4) return "*******/";
  if (n.own && w.localGps.TimeSyncPending != 0)
    gps::SyncClockToGps(w, Mid(n.line, n.f, FieldLength(n)));
  return "@" + station::Left(w.time.ZuluStamp, 2) + Mid(n.line, n.f, 4) + "z";
}

void DecodeNmea(station::World& w, std::string& line, int p, const std::string& key_in) {
  w.error.ErrorContext = "In NMEA";
  std::string sentence = Mid(line, p + 1);
  // A sentence whose checksum does not match was garbled on the way.
  if (!gps::NmeaChecksumOk(sentence)) {
    w.rx.PacketLabel = "Chk?";
    w.error.ErrorContext = "Finished NMEA";
    return;
  }
  auto& gps = w.localGps;
  auto& loop = w.loop;
  auto& local = w.localGps;
  std::string t = "@" + w.time.ZuluStamp;
  std::string name = Mid(line, p + 4, 3);
  bool packet = p > 4;
  std::string key = Pad(key_in, 9);
  // A waypoint is a station of its own, named before the checksum.
  if (name == "WPL") key = station::Left(station::Right(line, 9), 6) + "   ";
  std::string tag = packet ? "/NMEA*" : "/KITE*";

  int station = station::FindOrAddStation(w, key);
  if (station < 0 || station > station::MaxStations) {
    w.error.ErrorContext = "Finished NMEA";
    return;
  }
  bool own = station == 0;
  auto& record = w.stations.record[static_cast<std::size_t>(station)];

  std::string symbol;
  if (own) {
    symbol = std::string(1, w.stations.record[0].At(27)) + w.stations.record[0].At(37);
  } else {
    symbol = SsidSymbol(key);
    if (packet) DestinationSymbol(PacketDestination(line, p), symbol);
  }
  if (w.rx.PacketLabel != "LN2:") w.rx.PacketLabel = name + ":";

  NmeaFields n{line, p + 7, own};
  float mode = w.settings.GpsSentenceMode;
  bool good = false, latlon_ok = false;
  std::string latlon, a, comment, h;
  gps::SentenceOutcome outcome;
  outcome.name = name;
  outcome.own = own;
  // Course and speed read well: the own heading follows the course when moving faster than
  // 2 knots.
  auto take_course_speed = [&](const std::string& course, const std::string& speed) {
    a = course + "/" + speed;
    if (own && station::Val(speed) > 2) local.OwnHeading = static_cast<float>(station::Val(course));
    outcome.course = course;
    outcome.speed = speed;
  };

  if (name == "RMZ" || name == "GLB") {
    if (name == "GLB") n.f += 3;
    double feet = 0;
    if (ReadAltitude(w, n, feet)) record.Put(63, AltitudeText(feet));
    w.error.ErrorContext = "Finished NMEA";
    return;
  } else if (name == "GGA" && gps.FixLock == 0 && !(mode < 0 && own)) {
    gps.FixLock = -1;
    good = true;
    w.clock().Sleep(0.2);
    a = "GGA/NUL";
    t = ReadGpsTime(w, n);
    latlon = ReadLatLon(w, n, latlon_ok);
    if (!latlon_ok) {
      gps.FixLock = 0;
      comment = "/Bad Lat/Long";
    } else {
      int hemisphere = n.f;
      comment = station::Ch(line, hemisphere + 2) == '1' ? "/good GGA" : "/Last gps fix";
      // Quality and a two-digit satellite count stand before the HDOP field.
      int hdop = hemisphere + 7;
      if (hdop <= Length(line)) {
        n.f = hdop;
        double feet = 0;
        if (ReadAltitude(w, n, feet)) h = AltitudeText(feet);
      } else {
        comment = "/PACCOMM  3.1";
      }
    }
  } else if (name == "GLL" && gps.FixLock == 0 && !(mode < 0 && own)) {
    gps.FixLock = -1;
    good = true;
    w.clock().Sleep(0.2);
    comment = "/Last GLL";
    a = "GLL/NUL";
    if (Mid(line, p + 2, 2) == "LC") {
      comment = "/Last LOR fix";
      w.rx.PacketLabel = "LOR:";
    }
    latlon = ReadLatLon(w, n, latlon_ok);
    if (!latlon_ok) gps.FixLock = 0;
  } else if (name == "VTG" && gps.FixLock != 0 && (mode >= 0 || !own)) {
    gps.FixGood = -1;
    if (station == loop.LateFixStation && loop.LateFixTime != 0 &&
        station::SinceAbs(w.Now(), loop.LateFixTime) < 2.2f) {
      bool ok = NextField(w, n);
      std::string course = WholeField(n);
      for (int i = 0; i < 3; ++i) NextField(w, n);
      ok = NextField(w, n) && ok;
      std::string speed = WholeField(n);
      if (!ok) {
        a = "VTG/ERR";
      } else {
        take_course_speed(course, speed);
        if (own && local.OwnQrt != 0) a = course + "/QRT";
      }
      loop.LateFixRecord.Put(38, a, 7);
      w.rx.LateFixNow = true;
    }
  } else if (name == "RMC" && !(mode > 0 && own)) {
    good = true;
    gps.FixGood = -1;
    comment = "/good RMC";
    t = ReadGpsTime(w, n);
    NextField(w, n);
    if (station::Ch(line, n.f) == 'V') comment = "/old RMC";
    latlon = ReadLatLon(w, n, latlon_ok);
    bool ok = NextField(w, n);
    std::string speed = WholeField(n);
    ok = NextField(w, n) && ok;
    std::string course = WholeField(n);
    if (!ok) {
      a = "NUL/NUL";
    } else {
      take_course_speed(course, speed);
    }
  } else if (name == "WPL" && local.WaypointsOn != 0 && !own) {
    good = true;
    gps.FixGood = -1;
    comment = "/good WPL";
    latlon = ReadLatLon(w, n, latlon_ok);
  } else if (name == "HDM" && own) {
    // Only the own compass turns the own station.
    if (NextField(w, n)) {
      std::string heading = Mid(line, n.f, 3);
      w.stations.record[0].Put(38, heading, 3);
      local.OwnHeading = static_cast<float>(station::Val(heading));
    }
  }

  if (local.NmeaLog != 0 && (gps.FixGood != 0 || good)) gps::WriteNmeaLog(w, key, sentence);

  if (good && latlon_ok) {
    if (own && local.OwnQrt != 0) a = station::Left(a, 4) + "QRT";
    if (packet) t[0] = '/';
    latlon[8] = symbol[0];
    w.rx.CandidateRecord =
        Pad(key + " " + t + latlon, 36) + symbol.substr(1, 1) + a + tag + comment + h;
    // A fix still waiting for its course sentence goes out as it is, before the new one: an
    // RMC after it (in the same burst or the next) would otherwise be followed by the older
    // fix and the station would step back.
    bool held = loop.LateFixStation >= 0 && loop.LateFixTime != 0;
    if (held) {
      w.rx.OwnFixRecord = loop.LateFixRecord;
      w.rx.OwnFixStation = loop.LateFixStation;
    }
    if (name != "RMC") {
      loop.LateFixRecord = w.rx.CandidateRecord;
      loop.LateFixTime = HeldTime(w);
      loop.LateFixStation = station;
    } else {
      if (held) {
        loop.LateFixStation = -1;
        loop.LateFixTime = 0;
        gps.FixLock = 0;
      }
      w.rx.PositionUpdate = true;
    }
    local.LastGpsFixTime = w.Now();
    gps::ShowStatusBox(w, "Got good " + name + " fix...", 10);
  }

  gps::FinishSentence(w, outcome);
  w.error.ErrorContext = "Finished NMEA";
}

void ApplyFixRequests(station::World& w) {
  auto& rx = w.rx;
  auto& loop = w.loop;
  if (rx.OwnFixStation >= 0) {
    w.stations.CurrentStation = rx.OwnFixStation;
    rx.OwnFixStation = -1;
    rx.WorkRecord = rx.OwnFixRecord;
    UpdateStation(w);
  }
  if (rx.LateFixNow) {
    rx.LateFixNow = false;
    w.stations.CurrentStation = loop.LateFixStation;
    loop.LateFixStation = -1;
    w.localGps.FixLock = 0;
    rx.WorkRecord = loop.LateFixRecord;
    loop.LateFixTime = 0;
    UpdateStation(w);
  }
}

void LocalGpsLine(station::World& w, std::string& line) {
  w.stations.CurrentStation = 0;
  w.localGps.FixLock = 0;
  w.localGps.FixGood = 0;
  DecodeNmea(w, line, 0, w.stations.record[0].Cols(1, 9));
}

}  // namespace kite::receive
