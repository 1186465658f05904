#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {

// Raw weather-station data of a kind (42, 49, 14) at data position p, for station key.
void DecodeRawWeather(core::World& w, const std::string& key, std::string& line, int kind, int p,
                      std::string& record);
// Colour 12 when the weather text of a record raises an alarm, otherwise `colour`.
int WeatherAlarmColour(core::World& w, const std::string& record, int colour);
// The one-line weather notice of a station.
void WeatherNotice(core::World& w, int station);

}  // namespace kite::receive
