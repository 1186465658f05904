#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {

// Raw weather-station data of a kind (42, 49, 14) at data position p, for station key.
void DecodeRawWeather(core::World& w, const std::string& key, std::string& line, int kind, int p,
                      std::string& record);

}  // namespace kite::receive
