#include "map/symbols.h"

namespace kite::map {
void DrawSymbol(station::World&, const std::string&, float, float, float, float, int, int,
                const std::string&) {}
// Not built yet: symbols come with the map issues.
void CapturePointer(station::World&) {}
}  // namespace kite::map
