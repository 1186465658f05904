// Mic-E decoding: the destination and information field rewritten into the plain layout, and
// the telemetry and message codes they carry.
#include "receive/mic_e.h"

#include <cmath>

#include "map/projection.h"
#include "station/basic.h"
#include "station/log.h"
#include "station/position_text.h"
#include "station/station_table.h"

namespace kite::receive {

using station::Mid;

namespace {

constexpr const char* kMessageTexts =
    "Off duty..Enroute...In ServiceReturning.Committed.Special...Priority..EMERGENCY!";

// The value of an information byte less 28, as two digits. Bytes outside the ranges give odd
// digits but keep the layout.
std::string TwoDigits(int v) { return station::Right("0" + std::to_string(v < 0 ? -v : v), 2); }

struct DestinationDigits {
  std::string digits;  // six latitude digits (blanks for ambiguity)
  int bit[7] = {};     // message and flag bits of positions 1-6
  bool custom = false;
};

DestinationDigits ReadDestination(const std::string& dest6) {
  DestinationDigits d;
  for (int i = 1; i <= 6; ++i) {
    char ch = i <= static_cast<int>(dest6.size()) ? dest6[static_cast<std::size_t>(i - 1)] : ' ';
    char digit = ch;
    int bit = 0;
    if (ch >= 'A' && ch <= 'J') {
      digit = static_cast<char>('0' + (ch - 'A'));
      bit = 1;
      d.custom = true;
    } else if (ch == 'K') {
      digit = ' ';
    } else if (ch == 'L') {
      digit = ' ';
      if (i <= 3) d.custom = true;
    } else if (ch >= 'P' && ch <= 'Y') {
      digit = static_cast<char>('0' + (ch - 'P'));
      bit = 1;
    } else if (ch == 'Z') {
      digit = ' ';
      bit = 1;
    }
    d.digits += digit;
    d.bit[i] = bit;
  }
  return d;
}

// The sender's key: the source call before the first ">" from position 4, without a trailing
// "*", padded to 9.
std::string SenderKey(const std::string& line) {
  int gt = station::Instr(4, line, ">");
  std::string src = gt > 0 ? station::Left(line, gt - 1) : std::string();
  if (!src.empty() && src.back() == '*') src.pop_back();
  return station::Left(src + std::string(9, ' '), 9);
}

// An emergency marks the sending station. The packet's station is not looked up yet when the
// position is decoded, so the sender's key is kept and the dispatcher marks the station once it
// has found or made it: a station heard for the first time raises the alarm too.
void RaiseAlarm(station::World& w, const std::string& key) { w.rx.EmergencyKey = key; }

// A telemetry line is logged unless the newest log line holds the same telemetry already.
void AppendTelemetryLog(station::World& w, const std::string& key, const std::string& text) {
  auto& log = w.log;
  if (log.LogCount >= 1 &&
      station::RTrim(log.line[static_cast<std::size_t>(log.LogCount)].From(18)) == text)
    return;
  // The call in front keeps the telemetry text at column 18, where the repeat test and the
  // log page's per-station view look.
  station::LogAppend(w, key + " " + w.time.LocalStamp + text);
}

int HexPair(const std::string& s) { return static_cast<int>(station::Val("&H" + s)); }

}  // namespace

MicEResult DecodeMicE(station::World& w, const std::string& dest6, std::string& line, int c,
                      const std::string& variant) {
  MicEResult out;
  w.rx.PacketLabel = variant;
  bool flag = variant == "Mic-E" || variant == "Old-E" || variant == "TH-D7" || variant == "D-700";
  auto info = [&](int k) { return Mid(line, c + k, 1); };

  // Latitude, message bits and flags from the destination.
  DestinationDigits d = ReadDestination(dest6);
  std::string lat = d.digits.substr(0, 4) + "." + d.digits.substr(4, 2) + (d.bit[4] ? "N" : "S");

  // Longitude: offset digit, degrees, minutes and hundredths.
  std::string lon = std::string(d.bit[5] ? "1" : "0") +
                    TwoDigits(station::CodeAt(line, c + 2) - 28) +
                    TwoDigits(station::CodeAt(line, c + 3) - 28) + "." +
                    TwoDigits(station::CodeAt(line, c + 4) - 28) + (d.bit[6] ? "W" : "E");
  if (lon.compare(0, 2, "18") == 0) lon.replace(0, 2, "10");
  if (lon.compare(0, 2, "19") == 0) lon.replace(0, 2, "00");
  if (lon[3] == '6') lon[3] = '0';

  // Speed and course.
  if (station::CodeAt(line, c + 5) > 107)
    line[static_cast<std::size_t>(c + 4)] = static_cast<char>(station::CodeAt(line, c + 5) - 80);
  std::string d5 = TwoDigits(station::CodeAt(line, c + 5) - 28);
  std::string d6 = TwoDigits(station::CodeAt(line, c + 6) - 28);
  std::string d7 = TwoDigits(station::CodeAt(line, c + 7) - 28);
  std::string course = d6.substr(1, 1) + d7;
  std::string speed = d5 + d6.substr(0, 1);
  if (course[0] > '3') course[0] = static_cast<char>(course[0] - 4);
  std::string course_speed = course + "/" + speed;

  // Symbol.
  std::string code = info(8);
  if (code.empty()) code = " ";
  std::string table = flag ? info(9) : "/";
  if (table.empty()) table = " ";

  // Message code and its text.
  int k = 4 * (1 - d.bit[1]) + 2 * (1 - d.bit[2]) + (1 - d.bit[3]);
  std::string word = d.custom ? "Custom  " + station::Str(k) : Mid(kMessageTexts, 10 * k + 1, 10);
  if (k == 7) RaiseAlarm(w, SenderKey(line));
  std::string message = "/" + variant + (d.custom ? "/C" : "/M") + std::to_string(k) + "/" + word;

  // Telemetry block and comment.
  int comment_start = flag ? 10 : 9;
  std::string telemetry;
  if (station::CodeAt(line, c + 9) == 29) {
    telemetry = "T#MIC";
    for (int ch = 0; ch < 5; ++ch)
      telemetry += "," + station::ZeroPad(station::CodeAt(line, c + 10 + ch), 3);
    comment_start = 10 + 5;
  }
  if (info(10) == "'") {
    telemetry = "T#MIC";
    for (int ch = 0; ch < 5; ++ch)
      telemetry += "," + station::ZeroPad(HexPair(Mid(line, c + 11 + 2 * ch, 2)), 3);
    comment_start = 11 + 10;
  }
  if (info(10) == "`") {
    telemetry = "T#MIC," + station::ZeroPad(HexPair(Mid(line, c + 11, 2)), 3) + ",---," +
                station::ZeroPad(HexPair(Mid(line, c + 13, 2)), 3) + ",---,---";
    comment_start = 11 + 4;
  }
  std::string comment = Mid(line, c + comment_start);

  // Altitude in base 91, metres, written in feet.
  std::string altitude;
  if (Mid(comment, 5, 1) == "}") {
    long x1 = station::CodeAt(comment, 2) - 33, x2 = station::CodeAt(comment, 3) - 33,
         x3 = station::CodeAt(comment, 4) - 33;
    double metres = static_cast<double>(8281 * x1 + 91 * x2 + x3 - 10000);
    if (metres > 32700) metres = 32700;
    altitude = "/A=" + station::PadNumber(metres * 3.2804, 6);
    comment = Mid(comment, 1, 1) + Mid(comment, 6);
  }

  // The plain layout of a position with time stamp.
  std::string lead = Mid(comment, 1, 1);
  bool messaging = lead == ">" || lead == "]";
  line = station::Left(line, c) + (messaging ? "@" : "/") + w.time.ZuluStamp + lat + table + lon +
         code + course_speed + message + altitude + std::string(16, ' ');

  // Status text: the comment behind the radio's prefix; nothing when that is all there is.
  std::string prefix = lead == ">" ? ">TH-D7:" : (lead == "]" ? ">D-700:" : ">Mic-E: ");
  out.status = prefix + comment;
  if (out.status.size() == 8) out.status.clear();

  if (!telemetry.empty()) {
    out.telemetry = telemetry;
    AppendTelemetryLog(w, SenderKey(line), telemetry);
  }
  return out;
}

}  // namespace kite::receive
