#include "messaging/receive_message.h"

namespace kite::messaging {

// Not built yet: comes with the messaging issue.
void ReceiveMessage(core::World&, std::string&, int, const std::string&) {}

}  // namespace kite::messaging
