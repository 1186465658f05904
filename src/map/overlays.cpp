// Overlays and reference points drawn over the map.
#include "map/overlays.h"

namespace kite::map {
// No overlay file is read: a text names no reference point and stays as it is.
void ReferencePoint(station::World&, std::string&) {}
}  // namespace kite::map
