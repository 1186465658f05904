#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {

// A raw NMEA sentence at position p of the line for station key k; fills CandidateRecord.
void DecodeNmea(core::World& w, std::string& line, int p, const std::string& key);

}  // namespace kite::receive
