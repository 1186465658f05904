#pragma once
// The WX menu: weather alarms, the own weather entered by hand, the weather query, units and
// weather displays, the zones and the wind field; and the next-weather-station key.
#include <string>

#include "station/world.h"

namespace kite::ui {
// W; true when the alarm list changed.
bool WxMenu(station::World& w);
// The alarm limits shown and changed; any other key clears the alarm.
void WeatherAlarmMenu(station::World& w);
// The own weather report asked field by field and put into the own record and status line.
void EnterOwnWeather(station::World& w);
// N: the next weather station's notice, and the station shown as the cursor station.
void NextWeatherStation(station::World& w);
// The time to an outgoing line's next transmission as the two-character code of the status box,
// after a label.
std::string Countdown(station::World& w, const std::string& label, float due);
}  // namespace kite::ui
