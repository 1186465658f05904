#include "receive/vicinity.h"

namespace kite::receive {

// Not built yet: comes with the vicinity issue.
bool PlaceInVicinity(core::World&, const std::string&, int) { return false; }

}  // namespace kite::receive
