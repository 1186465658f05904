#include "receive/grid_square.h"

namespace kite::receive {

// Not built yet: comes with the position-decoder issue.
GridPosition ParseGridSquare(core::World&, const std::string&, int, const std::string&) {
  return {};
}

}  // namespace kite::receive
