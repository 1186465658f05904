#include "receive/dx_spots.h"

namespace kite::receive {

// Not built yet: comes with the DX-spot issue.
void DecodeDxSpot(core::World&, const std::string&, int) {}
std::string LookUpPrefix(core::World&, const std::string&) { return {}; }

}  // namespace kite::receive
