// The packet dispatcher: local device lines, the header and its filters, the sending station,
// and the decoder of each data type.
#include "receive/dispatch.h"

#include <algorithm>
#include <cctype>

#include "gps/local_gps.h"
#include "messaging/receive_message.h"
#include "receive/df.h"
#include "receive/dx_spots.h"
#include "receive/mic_e.h"
#include "receive/nmea.h"
#include "receive/normalise.h"
#include "receive/objects.h"
#include "receive/query.h"
#include "receive/recent_packets.h"
#include "receive/station_update.h"
#include "receive/traffic.h"
#include "receive/vicinity.h"
#include "receive/weather.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "tnc/converse_text.h"
#include "tnc/terminal.h"
#include "tnc/tnc_link.h"
#include "transmit/report_schedule.h"

namespace kite::receive {

using station::Ch;
using station::Instr;
using station::Left;
using station::Mid;
using station::MidView;
using station::OneOf;
using station::TextAt;
using station::World;

namespace {

// Nested headers shrink the line by at least three characters each; this bounds the loop for
// any line the length filter lets through.
constexpr int kMaxNesting = 60;

// The destinations of the network, by their first two characters.
constexpr std::string_view kKnownDestinations =
    "KI,BE,ID,CQ,DF,DR,DX,GP,MA,MI,NE,NA,QS,QT,SP,SY,TC,TE,TR,WI,WX,ZI";

enum class Outcome { kStop, kBookkeeping };

// Differential corrections travel in the six-of-eight form of the serial line: every byte holds
// six bits of data with its top two bits 0 and 1, 64 to 127. A field with any other byte is no
// correction (a beacon, a command sentence, an escape sequence) and never reaches the GPS.
bool IsCorrectionData(std::string_view info) {
  if (info.empty()) return false;
  for (char ch : info)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x40) return false;
  return true;
}

// True when the call's table key (its first nine characters, filled with blanks) is `word`
// filled with blanks.
bool IsKey(std::string_view call, std::string_view word) {
  if (call.empty() || call[0] != word[0]) return false;
  return station::RTrimView(call.substr(0, std::min<std::size_t>(call.size(), 9))) == word;
}

// The sender of an emergency becomes the alarm station, marked "A".
void MarkEmergency(World& w, const std::string& key, int station) {
  if (w.rx.EmergencyKey.empty()) return;
  if (w.rx.EmergencyKey == key && station >= 0) {
    w.stations.AlarmStation = station;
    w.stations.record[static_cast<std::size_t>(station)].SetAt(10, 'A');
  }
  w.rx.EmergencyKey.clear();
}

bool IsKeptLead(char ch) {
  return ch == ' ' || ch == '$' || ch == '%' || ch == '*' || (ch >= '@' && ch <= 'Z') ||
         (ch >= '0' && ch <= '9');
}

// The longest information field of one packet: a longer line would go out as several frames,
// the later ones the sender's text alone under the own call.
constexpr int kMaxRelayed = 165;

// True when the own call is an element of the header (the part of the line before `c`): the
// source or a station of the path, with or without its "*".
bool CarriesCall(std::string_view header, std::string_view call) {
  std::size_t from = 0;
  while (from <= header.size()) {
    std::size_t end = header.find_first_of(",>", from);
    if (end == std::string_view::npos) end = header.size();
    std::string_view e = header.substr(from, end - from);
    if (!e.empty() && e.back() == '*') e.remove_suffix(1);
    if (!call.empty() && e == call) return true;
    from = end + 1;
  }
  return false;
}

// A relayed line reaches the TNC in converse mode, cleaned of control characters. The relay key
// and ">AIR:" count only in the header; a packet of the own call, one that passed this station
// already, a copy of one relayed lately and one too long for a single packet are not relayed.
void Relay(World& w, const std::string& L) {
  // The connected terminal holds the TNC: nothing is relayed meanwhile.
  if (w.tnc.TerminalOpen) return;
  const std::string& key = w.settings.RelayKey;
  int c = Instr(7, L, ":");
  if (c == 0) return;
  std::string_view header = station::LeftView(L, c - 1);
  int k = Instr(4, header, key) - 1;
  int air = Instr(4, L, ">AIR:");
  if (air > 0 && air + 4 == c) k = air + 3;
  if (k < 0) return;
  std::string call = station::Trim(w.own.MyCall);
  int colon = Instr(std::max(k, 1), L, ":");
  if (colon == 0) return;
  // The inner header of a packet relayed in the nested form is a path as well.
  std::string_view inner;
  if (Ch(L, c + 1) == '}') {
    int c2 = Instr(c + 2, L, ":");
    if (c2 > 0) inner = MidView(L, c + 2, c2 - c - 2);
  }
  if (CarriesCall(header, call) || CarriesCall(inner, call)) return;
  std::string text = "}" + Left(L, k) + "," + call + "*" + Mid(L, colon);
  if (static_cast<int>(text.size()) > kMaxRelayed) return;
  std::string_view source = station::LeftView(L, Instr(L, ">") - 1);
  if (HeardBefore(w.decode.Relayed, std::string(source) + Mid(L, c), w.Now())) return;
  tnc::WriteTnc(w, tnc::ConverseText(text) + "\r");
}

// Steps 9-11: lines of the GPS, the weather station and the DF unit sharing the TNC port.
// Returns true when the line was one of them; `station` is the entry it selected.
bool LocalDevice(World& w, std::string& L, int& station) {
  auto& set = w.settings;
  auto& rx = w.rx;
  auto& t = w.stations;
  bool handled = false;
  bool gps_on = set.GpsOnTncPort != 0 && set.GpsOnTncPortOff == 0;
  if (gps::LocalGpsLineDue(w, L)) {
    LocalGpsLine(w, L);
    handled = true;
    station = 0;
  } else if (!gps_on && TextAt(L, 1, "!!") && set.UltimeterOnTncPort != 0) {
    t.CurrentStation = 0;
    DecodeRawWeather(w, "na", L, 0, 1, rx.CandidateRecord);
    handled = true;
    station = 0;
  }
  if (set.DfUnitType == 66 && (Ch(L, 1) == '%' || Ch(L, 2) == '%') && L.size() < 12) {
    int pct = Ch(L, 1) == '%' ? 1 : 2;
    int bearing = static_cast<int>(station::Val(MidView(L, pct + 1, 3)));
    int quality = static_cast<int>(station::Val(MidView(L, pct + 5, 1)));
    if (bearing != rx.LastBearing) {
      float now = w.Now();
      if (station::SinceAbs(now, rx.LastBearingTime) > set.DeviceXmtRate) {
        transmit::ReportSoon(w, transmit::OwnReport::kPosition, 0);
        rx.LastBearingTime = now;
      }
      rx.LastBearing = bearing;
      t.CurrentStation = 0;
      rx.CandidateRecord = t.record[0].Text();
      BuildDfReport(w, bearing, 1, quality, "/DFjr", rx.CandidateRecord);
      rx.PositionUpdate = true;
    }
    handled = true;
    station = 0;
  }
  int late = w.loop.LateFixStation;
  if (late >= 0 && late < station::MaxStations && TextAt(L, 4, "VTG,")) {
    // A line without a header: the sentence's "$" stands first.
    rx.PacketLabel = "LN2:";
    t.CurrentStation = late;
    DecodeNmea(w, L, 0, t.record[late].Cols(1, 9));
    handled = true;
    station = late;
  }
  return handled;
}

// Step 14: the header, with nested "}" packets unwrapped. False when there is no source call.
bool ParseHeader(std::string& L, Packet& p) {
  for (int round = 0; round < kMaxNesting; ++round) {
    p.s = Instr(4, L, ">") - 1;
    p.c = Instr(7, L, ":");
    if (p.s < 3 || p.s > 10) return false;
    p.source.assign(station::LeftView(L, p.s));
    p.star = Instr(L, "*");
    if (p.star == p.s) p.source.resize(static_cast<std::size_t>(p.s - 1));
    // Heard direct: no "*" in the header after the source call (one in the information field
    // does not count).
    if (p.star <= p.s || (p.c > 0 && p.star > p.c)) p.flag = '*';
    int c2 = p.c > 0 && Ch(L, p.c + 1) == '}' ? Instr(p.c + 9, L, ":") : 0;
    if (c2 == 0) break;
    L = Mid(L, p.c + 2, c2 - (p.c + 2)) + "," + Mid(L, p.s + 1, p.c - p.s) + Mid(L, c2 + 1);
  }
  p.source_length = p.s;
  return true;
}

void OwnPacket(World& w, const std::string& L, const Packet& p) {
  auto& rx = w.rx;
  rx.PacketLabel = "My:";
  float now = w.Now();
  rx.OwnHeardTime = now;
  if (Ch(L, p.c + 1) == '$' && w.settings.GpsOnTncPort == 99) rx.PacketLabel = "MY$";
  if (w.settings.SpaceMode != 0 && p.star > p.s + 2 && p.star < p.c) {
    transmit::SpaceRelayedNow(w);
    station::Notice(w, station::NoticeArea::kAbovePrompt,
                    " YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE YOU TOO! ", 13, 13);
    station::MorseNotice(w, "HI HI HI");
  }
}

// Steps 18-19: a path too long for the filter. Messages always pass.
bool TooLong(World& w, const std::string& L, const Packet& p) {
  float limit = w.rx.PathLimit;
  bool too_long = limit != 0 && p.star > p.s + 8 + limit && p.star < p.c;
  int wide = Instr(L, "WIDE");
  if (wide > 0 && Ch(L, wide + 5) == '-') {
    double n = station::Val(MidView(L, wide + 4, 1)), m = station::Val(MidView(L, wide + 6, 1));
    if (n - m > limit / 10) too_long = true;
  }
  if (too_long) w.rx.PacketLabel = ">>>*";
  return too_long && Ch(L, p.c + 1) != ':';
}

// Steps 23-24: the destination and whether it is one this station listens to.
bool Accepted(World& w, const std::string& L, Packet& p) {
  auto& set = w.settings;
  int c = p.c;
  p.dest.assign(DestinationView(L, p.s, c));
  bool accept = false;
  if (IsKey(p.dest, "DGPS")) {
    station::Notice(w, station::NoticeArea::kTopRight, "DGPS ACTIVE ON FREQ", 11, 11);
    if (set.DgpsForward != 0 && station::DeviceOn(set.GpsDevice) && w.dev.aux &&
        w.dev.aux->IsOpen() && IsCorrectionData(MidView(L, c + 1, static_cast<int>(L.size()))))
      w.dev.aux->Write(Mid(L, c + 1));
    if (Ch(L, c + 20) == '.') accept = true;
  }
  if (p.dest.size() >= 2) {
    std::string_view two(p.dest.data(), 2);
    for (std::size_t i = 0; i + 2 <= kKnownDestinations.size() && !accept; i += 3)
      accept = kKnownDestinations[i] == two[0] && kKnownDestinations[i + 1] == two[1];
  }
  if (IsKey(p.dest, "CQ")) p.cq_mark = Instr(p.s, L, "*,");
  if (set.SpecialMode != 0 || !set.AltNetTo.empty() || set.GameMode != 0) {
    accept = true;
    bool alt = !set.AltNetTo.empty() && TextAt(p.dest, 1, set.AltNetTo);
    std::string own9 = w.stations.record[0].Cols(1, 9);
    if (!alt && !TextAt(p.dest, 1, "SP") && Instr(c, L, own9) == 0 &&
        Instr(c + 10, station::UCase(L), ":ACK") == 0) {
      if (TextAt(p.dest, 1, "GA")) {
        w.rx.HisMoveNumber = static_cast<int>(station::Val(MidView(L, c + 34, 4)));
        ShowMoveNumbers(w);
      } else {
        accept = false;
      }
    }
  }
  if (TextAt(L, c + 1, "DX")) accept = true;
  if (set.OtherFilter == 0 || set.SpaceMode != 0 || set.MeteorScatterMode != 0 ||
      Ch(L, c + 1) == ']')
    accept = true;
  return accept;
}

// Step 25: the Mic-E forms, told by the first and the tenth information characters.
bool MicE(World& w, std::string& L, Packet& p) {
  int c = p.c;
  if (c + 8 > static_cast<int>(L.size())) return false;
  std::string variant;
  switch (static_cast<unsigned char>(Ch(L, c + 1))) {
    case 29:
      variant = "Mic-b";
      break;
    case 96:
      variant = "Mic-E";
      break;
    case 28:
      variant = "Old-b";
      break;
    case 39:
      variant = "Old-E";
      break;
    default:
      break;
  }
  if (Ch(L, c + 10) == '>') variant = "TH-D7";
  if (Ch(L, c + 10) == ']') variant = "D-700";
  if (variant.empty()) return false;
  w.rx.MicEFlag = variant != "Mic-b" && variant != "Old-b";
  MicEResult r = DecodeMicE(w, Mid(L, p.s + 2, 6), L, c, variant);
  p.mic_status = r.status;
  return true;
}

// Step 34: queries and notices. True when the packet was one (processing ends after step 35).
bool QueryOrNotice(World& w, std::string& L, Packet& p) {
  auto& rx = w.rx;
  int c = p.c;
  float now = w.Now();
  if (TextAt(L, c + 1, "**")) {
    L[c] = '>';
    rx.StatusText = Mid(L, c + 1, 63);
    rx.StatusUpdate = true;
    return true;
  }
  if (station::SameInCaps(MidView(L, c + 1, 6), "?KITE?")) {
    AnswerQuery(w, L, c, p.src9, 1);
    return true;
  }
  if (TextAt(L, c + 1, "?WX?")) {
    if (w.stations.record[0].At(37) == '_' &&
        ClaimAnswer(w, p.src9, MidView(L, c + 1, static_cast<int>(L.size())), 1) ==
            AnswerCheck::kAnswer)
      transmit::ReportSoon(w, transmit::OwnReport::kPosition,
                           static_cast<float>(30 * w.dev.random->Next()));
    return true;
  }
  if (TextAt(L, c + 1, "?CQ?") || TextAt(L, c + 1, "Ping! ")) {
    if (station::SinceAbs(now, rx.LastCqAnswerTime) > 10) {
      station::MorseAlert(w, "CQ");
      rx.LastCqAnswerTime = now;
    }
    return true;
  }
  if (TextAt(L, c + 1, "DX de ")) {
    StoreDxLine(w, Mid(L, c + 1));
    if (Instr(c + 70, L, "SATS") == 0) DecodeDxSpot(w, L, c);
    return true;
  }
  return false;
}

// Step 35: raw weather-station data, told by the length of the information field. True when the
// packet was one.
bool RawWeather(World& w, std::string& L, const Packet& p) {
  int c = p.c;
  int n = static_cast<int>(L.size()) - c;
  char type = Ch(L, c + 1);
  int kind = 0, data = c;
  if ((n == 42 || n == 46 || n == 50) && TextAt(L, c + 1, "!!")) {
    kind = 42;
  } else if ((n == 49 || n == 53 || n == 57) && TextAt(L, c + 1, "$ULT")) {
    kind = 49;
    data = c + 3;
  } else if (n == 14 && (type == '#' || type == '*')) {
    kind = 14;
  }
  if (kind == 0) return false;
  DecodeRawWeather(w, p.src9, L, kind, data, w.rx.CandidateRecord);
  return true;
}

// Step 36: messages and bulletins. True when the packet was one.
bool Message(World& w, std::string& L, Packet& p) {
  int c = p.c;
  // Killed objects and items carry "_" here; the line keeps "-".
  for (int k : {10, 11})
    if (Ch(L, c + k) == '_') L[c + k - 1] = '-';
  bool standard = Ch(L, c + 1) == ':' && p.info11 == ':';
  bool legacy = p.info10 == ':' && (TextAt(L, c + 7, "   ") ||
                                    MidView(L, c + 4, 4).find('-') != std::string_view::npos ||
                                    TextAt(L, c + 1, "BLN"));
  if (standard) p.c += 1;
  if (!standard && !legacy) return false;
  messaging::ReceiveMessage(w, L, p.c, p.src9);
  return true;
}

// Steps 15-37 for a monitored packet.
Outcome Packet_(World& w, std::string& L, Packet& p, int& station) {
  auto& rx = w.rx;
  auto& t = w.stations;
  auto& set = w.settings;
  // 13: a DX cluster's listing line becomes a packet of the last heard station.
  if (TextAt(L, 46, "Z ") && Ch(L, 37) == '-') L = rx.DupSource + ">DXmail:" + L;
  rx.PacketLabel = "To?";
  if (!ParseHeader(L, p)) {
    rx.PacketLabel = "No>:";
    return Outcome::kStop;
  }
  int c = p.c;
  p.src9 = station::Key9(p.source);
  if (p.src9 == t.record[0].ColsView(1, 9)) {
    OwnPacket(w, L, p);
    if (rx.PacketLabel == "My:") return Outcome::kStop;
  }
  int len = static_cast<int>(L.size());
  bool space = set.SpaceMode != 0 || set.MeteorScatterMode != 0;
  if (c < 7 || c < p.s + 3 || (c > len - 3 && !space)) {
    rx.PacketLabel = "Hdr?";
    return Outcome::kStop;
  }
  if (TooLong(w, L, p)) return Outcome::kStop;
  if (Instr(p.s, L, "GATE") > 0) {
    p.flag = 'g';
    if (set.HfGateFilter != 0) {
      rx.PacketLabel = "GFL*";
      if (w.display.Quiet == 0) station::FrameRow(w, w.display.PromptRow, 12);
      return Outcome::kStop;
    }
  }
  if (TextAt(L, c - 2, "/H")) p.flag = 'h';
  // AEA headers: source, digipeaters and destination all joined by ">".
  if (station::Val(set.TncType) == -1) {
    for (int next = Instr(p.s + 3, L, ">"); next > 0 && next < c; next = Instr(p.s + 3, L, ">"))
      p.s = next - 1;
  }
  bool accept = Accepted(w, L, p);
  if (MicE(w, L, p)) accept = true;
  if (!accept) return Outcome::kStop;

  rx.PacketLabel = "OK-";
  c = p.c;
  if (TextAt(L, c + 46, "Z ") && Ch(L, c + 37) == '-') {
    StoreTraffic(w, L, c - 10, p.source, "DXmail");
    return Outcome::kStop;
  }
  char type = Ch(L, c + 1);
  float now = w.Now();
  if (station::SinceAbs(now, rx.DupTime) > 8) rx.DupType.clear();
  std::string_view type1(&type, type ? 1 : 0);
  if (p.src9 == rx.DupSource && type1 == rx.DupType && type != ':' && type != ';' && type != ' ') {
    rx.PacketLabel = "DUP:";
    return Outcome::kStop;
  }
  rx.DupType = type1;
  rx.DupSource = p.src9;
  rx.DupTime = now;

  station::FindStation(w, p.src9);
  if (t.CurrentStation < 0 && type == '-') {
    rx.PacketLabel = "Kll:";
    return Outcome::kBookkeeping;
  }
  if (t.CurrentStation >= 0) {
    if (Instr(p.s, L, "BOX") > 0) p.estimated = PlaceInVicinity(w, L, p.s);
  } else {
    station::AddStation(w, p.src9);
    PlaceInVicinity(w, L, p.s);
  }
  station = t.CurrentStation;
  MarkEmergency(w, p.src9, station);
  {
    station::StationRecord& rec = t.record[station];
    if (TextAt(p.dest, 1, "SPCL")) rec.SetAt(10, 'S');
    if (TextAt(L, c + 1, "<IGATE,")) {
      rec.SetAt(10, Ch(L, c + 8) == 'C' ? ' ' : 'I');
      return Outcome::kBookkeeping;
    }
  }
  rx.PathFlag = p.flag;  // a path-trace answer gives the query's own path
  if (QueryOrNotice(w, L, p)) accept = false;
  // Raw weather data is decoded into the weather record once; read again as a report it would
  // be taken for a compressed position and overwrite the weather just decoded.
  bool raw_weather = RawWeather(w, L, p);
  if (!accept || raw_weather) return Outcome::kBookkeeping;

  if (set.SpaceWatch != 0 && Instr(set.SpaceCalls, Left(p.src9, 5)) > 0) rx.SpaceHeardTime = now;
  p.info10 = Ch(L, c + 10);
  p.info11 = Ch(L, c + 11);
  if (Message(w, L, p)) return Outcome::kBookkeeping;

  w.error.ErrorContext = "report";
  ReceiveObjects(w, L, p);
  type = Ch(L, p.c + 1);
  if (type == '$')
    DecodeNmea(w, L, p.c, p.src9);
  else
    NormaliseReport(w, L, p);
  // The object's or waypoint's entry, when the report made one the station in hand.
  station = t.CurrentStation;
  return Outcome::kBookkeeping;
}

}  // namespace

std::string Destination(const std::string& L, int s, int c) {
  return std::string(DestinationView(L, s, c));
}

std::string_view DestinationView(std::string_view L, int s, int c) {
  int start = s + 2;
  int bound = std::min(s + 8, c);
  int end = bound;
  for (int i = s + 4; i < bound; ++i)
    if (static_cast<unsigned char>(Ch(L, i)) < '0') {
      end = i;
      break;
    }
  return MidView(L, start, end - start);
}

void DoRcvPkt(World& w, std::string& L) {
  auto& rx = w.rx;
  auto& t = w.stations;
  auto& d = w.display;
  w.error.ErrorContext = "In DoRcvPkt";
  rx.PacketLabel = "Hrd:";
  rx.PacketIsObject = false;
  rx.StatusIsTncId = false;
  rx.MicEFlag = false;
  rx.EmergencyKey.clear();
  Packet p;
  int station = -1;
  Outcome outcome = Outcome::kStop;
  // The TNC's connect notice stands at the very start of a line, right after a line end; the
  // same words anywhere else are text.
  bool connect_notice = rx.LineAfterLineEnd && TextAt(L, 1, "*** CON");

  [&] {
    // 2: a dual-port TNC names the port.
    if (TextAt(L, 1, "p1 ") || TextAt(L, 1, "p2 ")) {
      p.flag = L[1];
      L.erase(0, 3);
    }
    // 3: leading junk before the call sign.
    for (int n = static_cast<int>(L.size()) - 1; n > 0 && !L.empty() && !IsKeptLead(L[0]); --n)
      L.erase(0, 1);
    if (!w.settings.RelayKey.empty()) Relay(w, L);
    if (d.DisplayMode == "VIEW") {
      int colon = Instr(7, L, ":");
      std::string shown =
          rx.ViewDataOnly && colon > 0 ? Left(L, 9) + Mid(L, colon, 70) : Left(L, 79);
      station::Notice(w, station::NoticeArea::kAbovePrompt, shown, -1);
    } else {
      rx.ViewDataOnly = false;
    }
    if (L.size() > 12 && (w.settings.SingleSwitchedPort == 0 || !w.dev.tnc || w.dev.tnc->Dtr()))
      station::PromptText(w, L, 6);
    if (connect_notice && d.Quiet == 0) {
      // The receive step opens the connected terminal once this line is done.
      rx.ConnectNotice = L;
      return;
    }
    if (L.size() > 165) {
      rx.PacketLabel = "Long";
      return;
    }
    if (LocalDevice(w, L, station)) {
      outcome = Outcome::kBookkeeping;
      return;
    }
    if (TextAt(L, 1, "$")) return;
    outcome = Packet_(w, L, p, station);
    if (outcome == Outcome::kBookkeeping) {
      // 38: the status table.
      w.error.ErrorContext = "doltst";
      rx.StatusKey = p.src9;
      rx.StatusPacket = L;
      rx.StatusIsTncId = TextAt(p.dest, 1, "ID");
      station::UpdateStatus(w);
    }
  }();

  // 39: the station's path line and hourly count.
  if (outcome == Outcome::kBookkeeping && station > 0 && station < station::MaxStations) {
    if (!p.killed_object && p.c > 0) {
      // The flag, then the header, filled with blanks to the line's width.
      station::PathLine& path = t.path[station];
      path.SetAt(1, p.flag);
      path.Put(2, station::LeftView(L, p.c));
    }
    station::CountHeard(t.hourly[station]);
  }
  // 40: the label beside the packet.
  if (L.size() > 12) station::PromptText(w, rx.PacketLabel, 2);
  if (t.ShownWeatherStation >= 0 && t.ShownWeatherStation == station)
    WeatherNotice(w, t.ShownWeatherStation);
  w.error.ErrorContext = "Finished RcvPkt";
}

void ApplyUpdateRequests(World& w, int packet_station) {
  auto& rx = w.rx;
  // Each update clears the position request: the packet's own request is taken first, so that
  // applying a fix of another station does not lose it.
  bool position = rx.PositionUpdate;
  ApplyFixRequests(w);
  if (position && packet_station >= 0) {
    w.stations.CurrentStation = packet_station;
    rx.WorkRecord = rx.CandidateRecord;
    UpdateStation(w);
  }
}

void ShowMoveNumbers(station::World& w) {
  station::Notice(w, station::NoticeArea::kSecondRowRight,
                  "My Move #" + station::Str(w.rx.OwnMoveNumber) + "    His #" +
                      station::Str(w.rx.HisMoveNumber),
                  14, 14);
}

}  // namespace kite::receive
