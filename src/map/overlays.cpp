#include "map/overlays.h"

namespace kite::map {
// Not built yet: overlays come with the map issue.
void ReferencePoint(station::World&, std::string&) {}
}  // namespace kite::map
