#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

// Raw weather-station data of a kind (42, 49, 14) at data position p, for station key. Kind 0 is
// the own weather station's local line ("!!" from position p, key "na"), which updates the own
// record; its data is read as if a ':' stood before it, so the fields are where a packet has them.
void DecodeRawWeather(station::World& w, const std::string& key, std::string& line, int kind, int p,
                      std::string& record);
struct RawWeather {
  std::string text;   // "_" + direction "/" speed + lettered fields + label
  std::string label;  // the raw format: "dUIIr", "dU2k", "dU2kr", "dUpkm"
};
// The weather text of a raw data text whose first character is the ':' before the data.
RawWeather ParseRawWeather(const std::string& data, int kind);

struct WeatherTexts {
  std::string wind, temperature, rain, barometer;
};
// The display texts of a weather text (from the "_" of the record's column 37).
WeatherTexts FormatWeather(const std::string& weather, bool metric);

// The station's call and weather, or "No WX reported", in the status area.
void WeatherNotice(station::World& w, int station);

// Colour 12 when the station is inside the alarm range and its weather passes a limit,
// otherwise the colour given.
int WeatherAlarmColour(const station::World& w, const station::StationRecord& record, int colour);

}  // namespace kite::receive
