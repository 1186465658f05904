#include "map/projection.h"

namespace kite::map {
// Not built yet: the projection comes with the map issues.
void SetMapScale(core::World&) {}
std::string MouseHandler(core::World&, const platform::MouseState&) { return {}; }
}  // namespace kite::map
