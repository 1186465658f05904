// Weather reports: raw weather-station data, the weather text of a report, and the weather notice.
#include "receive/weather.h"

#include <cmath>

#include "map/projection.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "station/position_text.h"
#include "station/station_table.h"
#include "transmit/report_schedule.h"

namespace kite::receive {

using station::Instr;
using station::Mid;
using station::Val;

namespace {

constexpr char kDegree = static_cast<char>(248);

// A hexadecimal field of the data text; only the digits 0-9 and A-F count, anything else
// (a lower-case letter too) reads as 0.
double Hex(const std::string& d, int start, int len) {
  // `start` is 1-based, and positions past the end count as the digit 0, so a short text cannot be
  // overrun. "01F4" gives 500.
  double v = 0;
  for (int i = 0; i < len; ++i) {
    char c = start + i <= static_cast<int>(d.size()) ? d[start + i - 1] : '0';
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    v = v * 16 + digit;
  }
  return v;
}

long Whole(double v) { return static_cast<long>(std::floor(v)); }

// A temperature in tenths of a degree; values above 3200 wrap to negative ones.
long RawTemperature(double tenths) {
  // The field is a 16-bit two's complement number read as unsigned. FFF6 is 65526, so 6552.6 -
  // 6553 = -0.4, which rounds down to -1.
  double t = tenths / 10;
  if (t > 3200) t -= 6553;
  return Whole(t);
}

// A dew point is read only when it starts like a number: the raw forms carry a "d" label that is
// no dew point ("dU2k"), and reading it would show a made-up value.
bool Numeric(const std::string& v) {
  return !v.empty() && ((v[0] >= '0' && v[0] <= '9') || v[0] == '-');
}

// The value passes through unchanged unless metric. Otherwise it goes from Fahrenheit to whole
// Celsius, rounded down: "212" gives 117.66 - 17.26 = 100.4, so "100".
std::string Temperature(const std::string& v, bool metric) {
  if (!metric) return v;
  return station::NumText(static_cast<double>(station::Int(Val(v) * 0.555 - 17.26)));
}

}  // namespace

// The length of the data, its leading ':' included, selects the format, and `kind` only refines
// it. A field the format lacks keeps its dotted placeholder or stays empty. The fields are joined
// in a fixed order because FormatWeather and WeatherAlarmColour find them by letter within column
// limits.
RawWeather ParseRawWeather(const std::string& d, int kind) {
  long direction = 0;
  std::string speed = "...";
  std::string gust = "g...";
  long temperature = 0;
  std::string rain = "r...", rain24 = "p...", midnight = "....", humidity, barometer, label;
  int n = static_cast<int>(d.size());
  if (n == 15) {
    label = kind == 14 ? "dUIIr" : "dUII";
    // One hexadecimal digit divides the circle into 16 steps: 4 gives 90 degrees.
    direction = Whole(Hex(d, 3, 1) * 22.5);
    double s = Hex(d, 4, 2);
    if (Mid(d, 2, 1) == "#") s /= 1.6;  // km/h
    speed = station::PadNumber(static_cast<double>(Whole(s)), 3);
    // The byte is offset by 56, so 7E (126) means 70 degrees.
    temperature = Whole(Hex(d, 6, 2) - 56);
    double counter = Hex(d, 12, 4);
    if (counter != 0) rain = "#" + station::PadNumber(counter, 4);
  } else if (n == 43 || n == 47 || n == 51 || n == 55) {
    label = "dU2k";
    gust = "g" + station::PadNumber(static_cast<double>(Whole(Hex(d, 4, 4) / 16)), 3);
    // Here a whole byte divides the circle into 256 steps: 40 (64) gives 90 degrees.
    direction = Whole(Hex(d, 10, 2) * 1.40625);
    temperature = RawTemperature(Hex(d, 12, 4));
    double counter = Hex(d, 16, 4);
    std::string b = station::NumText(Hex(d, 20, 4));
    // Padded in front to five places so that the last digit is the tenth: 9985 becomes "b 9985",
    // which FormatWeather shows as 998.5.
    barometer = "b" + station::Right(std::string(5, ' ') + b, 5);
    double h = Hex(d, kind == 49 ? 36 : 28, 4) / 10;
    if (kind != 0) {
      // "#" with four digits is one character longer than "r...", so this placeholder gives up a
      // dot. That keeps the barometer's "b" at character 32; FormatWeather ignores it from 33 on.
      rain24 = "p..";
      rain = "#" + station::PadNumber(counter, 4);
      label = "dU2kr";
    }
    // This kind carries the wind speed near the end, at 48 or, in the longer form, at 52 behind
    // the midnight rain. The two shorter lengths have none and keep "...".
    if (kind == 49) {
      label = "dUpkm";
      if (n == 51) {
        speed = station::PadNumber(static_cast<double>(Whole(Hex(d, 48, 4) / 16)), 3);
      } else if (n >= 55) {
        speed = station::PadNumber(static_cast<double>(Whole(Hex(d, 52, 4) / 16)), 3);
        midnight = "P" + station::PadNumber(Hex(d, 48, 4), 3);
      }
    }
    humidity = "h" + station::Right(station::PadNumber(static_cast<double>(Whole(h)), 3), 2);
  }
  std::string dir = station::PadNumber(static_cast<double>(direction), 3);
  // Zero is written as 360, also when the data gave no direction at all.
  if (dir == "000") dir = "360";
  std::string text = "_" + dir + "/" + speed + gust + "t" +
                     station::PadNumber(static_cast<double>(temperature), 3) + rain + rain24 +
                     midnight + humidity + barometer + label;
  return {text, label};
}

void DecodeRawWeather(station::World& w, const std::string& key, std::string& line, int kind, int p,
                      std::string& record) {
  // Parses the data and hands the finished record back through `record`. The table entry itself
  // gets only the symbol in column 37 here; the stamp and weather text go into a copy. Kind 0 goes
  // to entry 0, the own station, without a lookup.
  w.error.ErrorContext = "rawuii";
  w.rx.PacketLabel = "WX:";
  if (station::Trim(key) == "na") kind = 0;  // the own weather station's line has no sender
  // The local line has no ':' in front of its data: one is supplied so that its fields stand
  // where they stand in a packet.
  std::string data = kind == 0 ? ":" + Mid(line, p) : Mid(line, p);
  RawWeather wx = ParseRawWeather(data, kind);
  int st = kind == 0 ? 0 : station::FindOrAddStation(w, key);
  w.stations.CurrentStation = st;
  w.stations.record[st].SetAt(37, '_');
  station::StationRecord r = w.stations.record[st];
  // Fills columns 10 to 18, just before the position. UpdateStation takes a '%' in column 10 as
  // the order to overwrite everything from column 11, so no tail of an older, longer text
  // survives.
  r.Put(10, "%@" + w.time.ZuluStamp, 9);
  r.Put(37, wx.text);
  record = r.Text();
  w.rx.PositionUpdate = true;
  if (st == 0) {
    // A changed own weather brings the next position report forward, unless it is close anyway.
    float now = w.Now();
    // Character 14 is the first digit of the temperature, so a change of wind alone does not
    // count. The comparison has to come before LastOwnWeather is replaced below.
    if (Mid(wx.text, 14) != Mid(w.decode.LastOwnWeather, 14) &&
        station::SinceAbs(w.tx.NextPositTime, now) > w.settings.DeviceXmtRate)
      transmit::ReportSoon(w, transmit::OwnReport::kPosition, -1);
    w.decode.LastOwnWeather = wx.text;
  }
}

WeatherTexts FormatWeather(const std::string& wx, bool metric) {
  WeatherTexts out;
  std::string u = station::UCase(wx);
  // Searching starts at character 9, behind "_ddd/sss". Letters are sought in the capitals copy,
  // but values are cut from `wx` at the same positions, which keeps their case.
  auto find = [&](const char* letter) { return Instr(9, u, letter); };
  if (Mid(wx, 5, 1) == "/") {
    int g = find("G");
    std::string gust = g > 0 ? "g" + Mid(wx, g + 1, 3) : "g...";
    std::string speed = Mid(wx, 6, 3), unit = "mph ";
    if (metric) {
      speed = station::PadNumber(static_cast<double>(station::Int(Val(speed) * 1.61 + 0.5)), 3);
      unit = "kph ";
    }
    out.wind = Mid(wx, 2, 3) + ":" + speed + gust + unit;
  }
  int t = find("T");
  if (t > 0)
    out.temperature = Temperature(Mid(wx, t + 1, 3), metric) + kDegree + (metric ? "C  " : "F ");
  int dew = find("D");
  if (dew > 0 && dew < 30 && Numeric(Mid(wx, dew + 1, 3)))
    out.temperature += "Dew" + Temperature(Mid(wx, dew + 1, 3), metric) + kDegree;
  int r = find("R");
  int hash = find("#");
  int p = find("P");
  std::string inch(1, '"');
  // "r012" becomes R00.12 with an inch mark. The limit of 18 keeps out the "r" that ends a label
  // such as "dU2kr".
  if (r > 0 && r < 18 && Mid(wx, r + 1, 3) != "000") {
    std::string v = Mid(wx, r + 1, 3);
    out.rain = "R0" + Mid(v, 1, 1) + "." + Mid(v, 2, 2) + inch;
  } else if ((hash == 0 || hash >= 20) && p > 0 && p < 27) {
    std::string v = Mid(wx, p + 1, 3);
    out.rain = Mid(wx, p, 1) + "0" + Mid(v, 1, 1) + "." + Mid(v, 2, 2) + inch;
  } else if (hash > 0) {
    out.rain = "#" + Mid(wx, hash + 1, 2) + "." + Mid(wx, hash + 3, 2) + inch;
  }
  int b = find("B");
  if (b > 0 && b < 33) {
    std::string v = Mid(wx, b + 1, 5);
    // Five digits carry the tenth last: "10132" gives 1013.2. A closing '/', 'h' or 'g', or a text
    // cut short, means four digits, so "9985/" gives 998.5.
    char last = v.size() == 5 ? v[4] : '/';
    if (last == '/' || last == 'h' || last == 'g')
      out.barometer = Mid(v, 1, 3) + "." + Mid(v, 4, 1);
    else
      out.barometer = Mid(v, 1, 4) + "." + Mid(v, 5, 1);
  }
  return out;
}

void WeatherNotice(station::World& w, int station) {
  if (station < 0 || station > station::MaxStations) return;
  const station::StationRecord& rec = w.stations.record[station];
  WeatherTexts t = FormatWeather(rec.From(37), w.settings.MetricUnits != 0);
  std::string text = rec.Cols(1, 9);
  // Wind decides: without the '/' in column 41 the notice says there is no weather, even if a
  // temperature was found.
  if (t.wind.empty())
    text += "No WX reported";
  else
    text += t.wind + t.temperature + t.rain + t.barometer;
  station::Notice(w, station::NoticeArea::kTopLine, text, 9);
}

int WeatherAlarmColour(const station::World& w, const station::StationRecord& rec, int colour) {
  const auto& s = w.settings;
  // Sixtieths of a degree become degrees. Latitude and longitude are compared separately with the
  // same reach, so the area is a box in degrees around the map centre.
  double reach = s.AlarmRange / 60.0;
  if (std::fabs(station::RecordLatitude(rec) - w.map.CenterLat) >= reach ||
      std::fabs(station::RecordLongitude(rec) - w.map.CenterLon) >= reach)
    return colour;
  bool alarm = false;
  // Record column 45 is character 9 of the weather text, where FormatWeather starts searching too.
  int t = station::InstrCaps(45, rec.View(), 'T');
  if (t > 0 && t < 54) {
    double v = Val(rec.ColsView(t + 1, 3));
    alarm = alarm || v >= s.HighTempLimit || v < s.LowTempLimit;
  }
  // A WindLimit of 0 switches the wind test off.
  if (rec.At(41) == '/' && s.WindLimit != 0 && Val(rec.ColsView(42, 3)) >= s.WindLimit)
    alarm = true;
  int r = station::InstrCaps(49, rec.View(), 'R');
  // Only two digits are read, so the limit compares with tenths: "r120", shown as 1.20, counts as
  // 12.
  if (r > 0 && r < 58 && Val(rec.ColsView(r + 1, 2)) >= s.RainLimit) alarm = true;
  return alarm ? 12 : colour;
}

}  // namespace kite::receive
