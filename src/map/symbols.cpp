#include "map/symbols.h"

namespace kite::map {
// Not built yet: symbols come with the map issues.
void CapturePointer(station::World&) {}
}  // namespace kite::map
