#include "persist/history.h"

namespace kite::persist {
// Not built yet: history, log and traffic-watch files come with their own issue.
void SaveTrack(core::World&) {}
void SaveLog(core::World&) {}
void TrafficWatch(core::World&, const std::string&) {}
}  // namespace kite::persist
