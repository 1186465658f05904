#include "receive/line_assembly.h"

namespace kite::receive {
// Not built yet: line assembly comes with the TNC link issue.
void ReceiveStep(core::World&) {}
}  // namespace kite::receive
