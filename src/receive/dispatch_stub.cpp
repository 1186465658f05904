// TEMPORARY: stands in for the packet dispatcher until it is merged; delete this file then.
#include "receive/dispatch.h"

namespace kite::receive {
__attribute__((weak)) void DoRcvPkt(core::World&, std::string&) {}
}  // namespace kite::receive
