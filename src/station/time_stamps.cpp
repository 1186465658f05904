// The time stamps of the PC clock, the age of a report's stamp, and the per-hour heard counts.
#include "station/time_stamps.h"

#include <algorithm>
#include <cmath>

#include "station/basic.h"

namespace kite::station {

namespace {
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The value of the two characters at 1-based position p.
double TwoAt(std::string_view s, std::size_t p) { return Val(MidView(s, p, 2)); }
}  // namespace

std::string ZuluStampOf(int day, int hour, int minute, const std::string& month, float time_zone,
                        float daylight_saving, int year) {
  // No time zone or summer-time shift is more than a day; a larger one (a damaged setting) is
  // held to a day so that the hours stay integers.
  auto hours = [](float v) {
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -24.0f, 24.0f)) : 0;
  };
  int h = hour - hours(time_zone) + hours(daylight_saving);
  while (h < -24) h += 24;
  while (h >= 48) h -= 24;
  if (h < 0) {
    h += 24;
    day -= 1;
    // Before UTC midnight on the 1st the stamp carries the last day of the month before, never
    // a day 00.
    if (day < 1) {
      static const int kDays[12] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30};
      int m = static_cast<int>(Val(month));
      day = (m >= 1 && m <= 12) ? kDays[m - 1] : 31;
      if (m == 3 && LeapYear(year)) day = 29;
    }
  }
  if (h >= 24) {
    h -= 24;
    day += 1;
    int last = 31;
    if (month == "02")
      last = 28;
    else if (month == "04" || month == "06" || month == "09" || month == "11")
      last = 30;
    if (day > last) day = 1;
  }
  return ZeroPad(day, 2) + ZeroPad(h, 2) + ZeroPad(minute, 2) + "z";
}

void RebuildTimeStamps(World& w) {
  std::string date = w.clock().DateText();  // mm-dd-yyyy
  std::string time = w.clock().TimeText();  // hh:mm:ss
  int day = static_cast<int>(Val(MidView(date, 4, 2)));
  int hour = static_cast<int>(Val(LeftView(time, 2)));
  int minute = static_cast<int>(Val(MidView(time, 4, 2)));
  w.time.LocalDHM = Mid(date, 4, 2) + Left(time, 2) + Mid(time, 4, 2);
  w.time.LocalStamp = w.time.LocalDHM + " ";
  w.time.ZuluStamp =
      ZuluStampOf(day, hour, minute, Left(date, 2), w.settings.TimeZone, w.settings.DaylightSaving,
                  static_cast<int>(Val(MidView(date, 7, 4))));
}

float StampAge(const World& w, std::string_view ts) {
  char kind = ts.size() >= 8 ? ts[7] : ' ';
  if (kind != 'h' && kind != '/' && kind != 'z' && kind != 'Z') return 0;
  const std::string& z = w.time.ZuluStamp;
  double zday = TwoAt(z, 1), zhour = TwoAt(z, 3), zmin = TwoAt(z, 5);
  double now = 24 * zday + zhour + zmin / 60;
  double then;
  if (kind == 'h') {
    then = 24 * zday + TwoAt(ts, 2) + TwoAt(ts, 4) / 60;
  } else {
    then = 24 * TwoAt(ts, 2) + TwoAt(ts, 4) + TwoAt(ts, 6) / 60;
    if (kind == '/') then -= (w.settings.TimeZone - w.settings.DaylightSaving);
  }
  double age = now - then;
  if (age < -59) age += 744;  // the stamp is from the month before
  if (age < 0) age = 0;
  if (age > 48) age = 48;
  return static_cast<float>(age);
}

void CountHeard(HourlyLine& line) {
  int code = static_cast<unsigned char>(line.At(1));
  if (code < 32) code = 32;
  if (code < 127) ++code;
  line.SetAt(1, static_cast<char>(code));
}

void RollHourly(World& w, int hour) {
  auto& rows = w.stations.hourly;
  for (int r = 0; r <= MaxStations + 2; ++r) {
    std::string front = r == 0 ? std::string(1, static_cast<char>(32 + hour)) : " ";
    rows[r] = front + rows[r].Text();
  }
}

}  // namespace kite::station
