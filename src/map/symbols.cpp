// The symbol set: a station's symbol drawn at a screen point.
#include "map/symbols.h"

namespace kite::map {
void DrawSymbol(station::World&, const std::string&, float, float, float, float, int, int,
                const std::string&) {}
// Symbols are not drawn, and the pointer is not captured.
void CapturePointer(station::World&) {}
}  // namespace kite::map
