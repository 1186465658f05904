#include "core/station_update.h"

namespace kite::core {
// Not built yet: station maintenance comes with the dispatch issue.
void UpdateStation(World&) {}
}  // namespace kite::core
