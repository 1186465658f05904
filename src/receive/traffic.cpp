#include "receive/traffic.h"

namespace kite::receive {

// Not built yet: comes with the traffic issue.
void StoreTraffic(core::World&, const std::string&, int, const std::string&, const std::string&) {}

}  // namespace kite::receive
