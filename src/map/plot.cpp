#include "map/plot.h"

namespace kite::map {
// Not built yet: station plotting comes with the map issue.
bool DrwUnit(station::World&, float&, int, const std::string&, int, int) { return true; }
void PlotAllStations(station::World&) {}
}  // namespace kite::map
