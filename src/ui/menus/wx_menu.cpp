// The WX menu and its ALARMS and DISPLAYS sub-menus, the own weather entered by hand, and the
// step through the weather stations (key N).
#include "ui/menus/wx_menu.h"

#include <cmath>

#include "map/plot.h"
#include "map/projection.h"
#include "map/warnings.h"
#include "map/weather_plots.h"
#include "receive/weather.h"
#include "station/basic.h"
#include "station/position_text.h"
#include "tnc/send_packet.h"
#include "transmit/report_schedule.h"
#include "ui/cursor_station.h"
#include "ui/menus/maps.h"
#include "ui/notices.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {

// DrawMessageWindow adds "READ" to whatever mode was on screen, so only the ending is compared.
// The size test comes first because m.size() - 4 would wrap around on a shorter mode.
bool ReadingMessages(const World& w) {
  const std::string& m = w.display.DisplayMode;
  return m.size() >= 4 && m.compare(m.size() - 4, 4, "READ") == 0;
}

std::string Digits(double v, int width) { return station::PadNumber(v, width); }

void ShowAlarmLimits(World& w) {
  const auto& s = w.settings;
  std::string text = " WEATHER ALARMS: ";
  for (float v : {s.HighTempLimit, s.LowTempLimit, s.RainLimit, s.WindLimit, s.AlarmRange})
    text += station::NumText(v) + " ";
  Notice(w, NoticeArea::kAbovePrompt, text, 11);
}

void DisplaysMenu(World& w) {
  std::string k = AskKey(w, "WX DISPLAYS:  JustWXalways, No-countys, Show-countys, Winds");
  char c = k.size() == 1 ? k[0] : '\0';
  switch (c) {
    case 'J':
      w.settings.JustWxAlways = w.settings.JustWxAlways != 0 ? 0 : -1;
      break;
    case 'N':
      map::ToggleWarningAreas(w);
      break;
    case 'S':
      map::MarkArea(w, 3, 1, "_", 5);
      break;
    case 'W':
      map::DrawWindField(w);
      break;
    default:
      break;
  }
}

}  // namespace

// Whole minutes from 10 up need a tens mark to fit two characters: ' for 10 to 19, " for 20 to 29,
// character 240 for 30 to 39, f for 40 to 49 and character 175 from 50 on, followed by the units
// digit. With 754 seconds left, m is 12 and the code is '2; with 300 left it is 5m. A time already
// past gives --.
std::string Countdown(World& w, const std::string& label, float due) {
  long s = station::Int(due - w.Now());
  long m = station::Int(s / 60.0);
  char d = static_cast<char>('0' + m % 10);
  std::string code;
  if (s < 0)
    code = "--";
  else if (s < 60)
    code = station::Mid(station::Str(static_cast<double>(s)), 2, 2) + " ";
  else if (s < 600)
    code = std::string(1, d) + "m";
  else
    code = std::string(1, s < 1200   ? '\''
                          : s < 1800 ? '"'
                          : s < 2400 ? static_cast<char>(240)
                          : s < 3000 ? 'f'
                                     : static_cast<char>(175)) +
           d;
  return label + station::Left(code, 2);
}

void WeatherAlarmMenu(World& w) {
  auto& s = w.settings;
  ShowAlarmLimits(w);
  std::string k = AskKey(w, "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn");
  // An empty or longer key becomes '\0', which no case matches, so it ends in the default branch
  // below and clears the alarm just as any unlisted key does.
  char c = k.size() == 1 ? k[0] : '\0';
  switch (c) {
    case 'H':
      s.HighTempLimit = AskNumber(w, "High TEMP limit", s.HighTempLimit);
      break;
    case 'L':
      s.LowTempLimit = AskNumber(w, "Low TEMP limit", s.LowTempLimit);
      break;
    case 'R':
      s.RainLimit = AskNumber(w, "Rain limit in TENTHS", s.RainLimit);
      break;
    case 'W':
      s.WindLimit = AskNumber(w, "Wind alarm threshold", s.WindLimit);
      break;
    case 'A':
      s.AlarmRange = AskNumber(w, "Range in miles", s.AlarmRange);
      break;
    case 'Z':
      // No rain total of the own station is kept to be zeroed.
      NotAvailable(w, "WEATHER ALARMS ZeroRn");
      break;
    default: {
      auto& t = w.stations;
      // AlarmStation is -1 when no alarm stands, so the index is checked before column 10 of that
      // record is blanked.
      if (t.AlarmStation >= 0 && t.AlarmStation <= station::MaxStations)
        t.record[t.AlarmStation].SetAt(10, ' ');
      t.AlarmStation = -1;
      break;
    }
  }
  // Shown a second time so that the operator sees the limits as they now stand.
  ShowAlarmLimits(w);
}

void EnterOwnWeather(World& w) {
  const bool metric = w.settings.MetricUnits != 0;
  auto fahrenheit = [&](float v) {
    // Whole degrees, the .5 doing the rounding: 20 becomes Int(68.5), which is 68.
    return metric ? static_cast<float>(station::Int(v * 1.8 + 32.5)) : v;
  };
  float dir = AskNumber(w, "Wind direction", 0);
  if (dir > 360) dir = 0;
  float speed = AskNumber(w, "Sustained Wind speed", 0);
  if (metric) speed /= 1.61f;
  float gust = AskNumber(w, "GUST Wind speed in last 5 mins", 0);
  if (metric) gust /= 1.61f;
  float temp = fahrenheit(AskNumber(w, "Temperature", 0));
  float dew_answer = AskNumber(w, "DewPoint", 0);
  float dew = fahrenheit(dew_answer);
  // The raw answer is tested for zero, because in metric units an answer of 0 has already become
  // 32 in dew. A dew point not below the temperature is left out as well.
  std::string dew_text = dew_answer != 0 && dew < temp ? "d" + Digits(dew, 3) : "";
  std::string rain_answer =
      AskText(w, "Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)", "");
  std::string rain;
  // A closing S marks snow: 12S becomes s12. Other answers are rain, filled with zeros and cut to
  // their last three characters, so 5 becomes r005. An empty answer adds nothing to the report.
  if (!rain_answer.empty() && rain_answer.back() == 'S')
    rain = "s" + rain_answer.substr(0, rain_answer.size() - 1);
  else if (!rain_answer.empty())
    rain = "r" + station::Right("00" + rain_answer, 3);
  float baro = AskNumber(w, "Barometer in tenths of Millibars ", 0);
  // The answer is in tenths, so 10132 gives b10132, while 0 or a reading entered in whole
  // millibars is left out.
  std::string baro_text = baro > 9000 ? "b" + Digits(baro, 5) : "";

  auto& own = w.stations.record[0];
  std::string stamp = "@" + w.time.ZuluStamp;
  own.Put(11, stamp, stamp.size());
  own.SetAt(27, 'M');
  // The underscore in column 37 is what NextWeatherStation looks for. With three-digit numbers
  // this text fills columns 37 to 52, so the optional fields follow from column 53.
  own.Put(37, "_" + Digits(dir, 3) + "/" + Digits(speed, 3) + "g" + Digits(gust, 3) + "t" +
                  Digits(temp, 3));
  own.Put(53, dew_text + rain + baro_text + "/dos Manual   ");

  std::string other = AskTypedText(w, "Enter any other WX conditions: ", "");
  auto& status = w.status.line[0];
  // Columns 1 to 10 of the own record start the status line, so it carries the same call as the
  // report.
  status = own.Cols(1, 10) + w.time.LocalStamp + ">" + w.time.ZuluStamp + other;

  transmit::WeatherEntered(w);
  receive::WeatherNotice(w, 0);
  float ring = 0;
  map::DrwUnit(w, ring, 0, w.map.SymbolSelection, 0, 0);
}

// Returns true only after the Alarms sub-menu, whatever was answered there. While the message
// window is shown, the key opens no menu and prints the countdowns of the outgoing lines instead.
bool WxMenu(World& w) {
  if (ReadingMessages(w)) {
    const auto& msg = w.msg;
    // Same row as MessageWindowTop, where the outgoing lines begin, so each countdown lands on its
    // own line. With PromptRow 28, two outgoing and three received lines, the countdowns go on
    // rows 21 and 22.
    int row = std::max(1, w.display.PromptRow - 2 - msg.RxMsgCount - msg.TxMsgCount);
    for (int i = 1; i <= msg.TxMsgCount && i <= station::MsgCapacity; ++i)
      w.screen().PrintAt(row++, 1, Countdown(w, "", msg.TxMsgDue[i]), 15);
    return false;
  }
  std::string k = AskKey(w, "WX:  Alarms>, Calls>, Displays>, Enter, Log, Metric, Query, Zones");
  char c = k.size() == 1 ? k[0] : '\0';
  auto& s = w.settings;
  switch (c) {
    case 'A':
      WeatherAlarmMenu(w);
      return true;
    case 'L':
      s.LogWeather = s.LogWeather != 0 ? 0 : -1;
      break;
    case 'M':
      s.MetricUnits = s.MetricUnits != 0 ? 0 : -1;
      break;
    case 'Q':
      tnc::SendPacket(w, 1, "?WX?");
      break;
    case 'D':
      DisplaysMenu(w);
      break;
    case 'C':
      CallsignFormatsMenu(w);
      break;
    case 'E':
      EnterOwnWeather(w);
      break;
    case 'Z':
      if (!map::DrawZones(w)) Notice(w, NoticeArea::kPromptRow, "NWSzones.txt not found", 14);
      break;
    default:
      break;
  }
  return false;
}

// The search goes on after the station shown last. When none is left, the index returns to -1 and
// the top line is blanked without a frame; the next call then starts at record 0, the own station.
void NextWeatherStation(World& w) {
  auto& t = w.stations;
  if (w.display.DisplayMode == "BLTN" || ReadingMessages(w)) return;
  for (int i = t.ShownWeatherStation + 1; i <= t.StationCount && i < station::MaxStations; ++i) {
    // Column 37 holds the symbol; an underscore or a W there counts as a weather station.
    if (!station::OneOf(t.record[i].At(37), "_W")) continue;
    t.ShownWeatherStation = i;
    receive::WeatherNotice(w, i);
    t.HookedStation = -1;
    ShowCursorStation(w, i);
    return;
  }
  t.ShownWeatherStation = -1;
  Notice(w, NoticeArea::kTopLine, "", -1);
}

}  // namespace kite::ui
