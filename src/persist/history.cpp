#include "persist/history.h"

namespace kite::persist {
// Not built yet: history, log and traffic-watch files come with their own issue.
void SaveTrack(station::World&) {}
void SaveLog(station::World&) {}
void TrafficWatch(station::World&, const std::string&) {}
}  // namespace kite::persist
