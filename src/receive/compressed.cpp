#include "receive/compressed.h"

namespace kite::receive {

// Not built yet: comes with the position-decoder issue.
void DecodeCompressed(core::World&, char, std::string&, int) {}

}  // namespace kite::receive
