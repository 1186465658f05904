#include "receive/weather.h"

namespace kite::receive {

// Not built yet: comes with the weather issue.
void DecodeRawWeather(core::World&, const std::string&, std::string&, int, int, std::string&) {}
int WeatherAlarmColour(core::World&, const std::string&, int colour) { return colour; }
void WeatherNotice(core::World&, int) {}

}  // namespace kite::receive
