#pragma once
#include <string>

#include "station/world.h"

namespace kite::persist {
// Writes the track memory to a history file (or drops its 10 oldest lines).
void SaveTrack(station::World& w);
// Writes the log to a log file.
void SaveLog(station::World& w);
// Tests a moving station's record against the watch points.
void TrafficWatch(station::World& w, const std::string& record);
}  // namespace kite::persist
