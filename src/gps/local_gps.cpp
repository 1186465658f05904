// The own GPS on the TNC port: its lines, the sentence checksum, the clock set from GPS time and
// the own course and speed display.
#include "gps/local_gps.h"

#include <cctype>

#include "station/basic.h"
#include "station/notice_sink.h"

namespace kite::gps {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whatever still waits on the TNC port belongs to the GPS burst just taken.
void FlushTncPort(station::World& w) {
  if (w.settings.TncPortOn == 0 || !w.dev.tnc || !w.dev.tnc->IsOpen()) return;
  w.clock().Sleep(0.02);
  w.dev.tnc->ReadAll();
}

}  // namespace

bool NmeaChecksumOk(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  if (end < 4 || s[end - 3] != '*') return true;
  int hi = HexValue(s[end - 2]), lo = HexValue(s[end - 1]);
  if (hi < 0 || lo < 0) return true;
  std::size_t start = s.find('$');
  if (start == std::string_view::npos || start >= end - 3) return true;
  int sum = 0;
  for (std::size_t i = start + 1; i < end - 3; ++i) sum ^= static_cast<unsigned char>(s[i]);
  return sum == hi * 16 + lo;
}

bool LocalGpsLineDue(station::World& w, const std::string& line) {
  if (w.settings.GpsOnTncPort == 0 || w.settings.GpsOnTncPortOff != 0 || line.size() < 7 ||
      line[0] != '$' || line[6] != ',')
    return false;
  if (w.loop.LateFixTime == 0) return true;
  // While a fix is held its course sentence comes as the held fix's second line; a new fix
  // (the next burst, or the RMC beside a GGA) goes through and releases the held one.
  std::string_view name = std::string_view(line).substr(3, 3);
  return name == "GGA" || name == "GLL" || name == "RMC";
}

void SyncClockToGps(station::World& w, const std::string& utc_time) {
  if (utc_time.size() < 6) return;
  for (int i = 2; i < 6; ++i)
    if (!std::isdigit(static_cast<unsigned char>(utc_time[static_cast<std::size_t>(i)]))) return;
  int minutes = (utc_time[2] - '0') * 10 + (utc_time[3] - '0');
  int seconds = (utc_time[4] - '0') * 10 + (utc_time[5] - '0');
  if (minutes > 59 || seconds > 60) return;
  platform::LocalTime now = w.clock().Now();
  double have = now.minute * 60.0 + now.second;
  w.clock().Adjust(minutes * 60.0 + seconds - have);
  w.localGps.TimeSyncPending = 0;
  station::Notice(w, station::NoticeArea::kTopLine, "* PC now locked to GPS mins & secs *", 14);
  station::MorseAlert(w, "OK");
}

void RequestTimeSync(station::World& w) { w.localGps.TimeSyncPending = -1; }

void ShowTimeSyncWait(station::World& w) {
  if (w.localGps.TimeSyncPending == 0) return;
  station::Notice(w, station::NoticeArea::kTopLine, "WAITING FOR NEXT GPS TIME...", 10);
}

void ReleaseFixLock(station::World& w) { w.localGps.FixLock = 0; }

std::string OwnCourseSpeedText(station::World& w, const std::string& course,
                               const std::string& knots) {
  double v = station::Val(knots) * 1.151;
  std::string unit = "MPH";
  if (w.settings.MetricUnits != 0) {
    v *= 1.609;
    unit = "KPH";
  }
  if (v > 99999) v = 99999;
  long whole = station::Int(v);
  if (whole <= 0) return {};
  return course + std::string(1, static_cast<char>(248)) + station::ZeroPad(whole % 1000, 3) + unit;
}

void FinishSentence(station::World& w, const SentenceOutcome& s) {
  if (!s.own) return;
  if (w.localGps.FixGood != 0 && !s.course.empty()) {
    std::string text = OwnCourseSpeedText(w, s.course, s.speed);
    if (!text.empty()) station::Notice(w, station::NoticeArea::kUpperLeft, text, 14);
  }
  if (w.settings.SingleSwitchedPort != 0 && w.localGps.FixGood != 0) {
    ShowStatusBox(w, "Got complete " + s.name + " fix...", 10);
    FlushTncPort(w);
  }
  if (w.display.DisplayMode == "VIEW" && w.display.Quiet == 0)
    station::FrameRow(w, w.display.PromptRow - 1, 3);
}

void ShowStatusBox(station::World& w, const std::string& text, int colour) {
  int width = std::max(20, static_cast<int>(text.size()));
  if (width > 80) width = 80;
  station::Notice(w, station::NoticePlace{1, 81 - width, width}, text, colour);
}

void SetOwnHeading(station::World& w, float degrees) { w.localGps.OwnHeading = degrees; }

}  // namespace kite::gps
