// The track history, log and traffic-watch files.
#include "persist/history.h"

namespace kite::persist {
// The track history, log and traffic-watch files are not written; the tables stay as they are.
void SaveTrack(station::World&) {}
void SaveLog(station::World&) {}
void TrafficWatch(station::World&, const std::string&) {}
}  // namespace kite::persist
