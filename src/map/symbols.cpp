#include "map/symbols.h"

namespace kite::map {
// Not built yet: symbols come with the map issues.
void CapturePointer(core::World&) {}
}  // namespace kite::map
