#include "map/overlays.h"

namespace kite::map {
// Not built yet: overlays come with the map issue.
void ReferencePoint(core::World&, std::string&) {}
}  // namespace kite::map
