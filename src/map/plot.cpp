// Station plotting: one station of the table drawn on the map (DrwUnit).
#include "map/plot.h"

namespace kite::map {
// Stations are not plotted: none is ever on the screen.
bool DrwUnit(station::World&, float&, int, const std::string&, int, int) { return false; }
}  // namespace kite::map
