#pragma once
#include <string>

#include "core/world.h"

namespace kite::persist {
// Writes the track memory to a history file (or drops its 10 oldest lines).
void SaveTrack(core::World& w);
// Writes the log to a log file.
void SaveLog(core::World& w);
// Tests a moving station's record against the watch points.
void TrafficWatch(core::World& w, const std::string& record);
}  // namespace kite::persist
