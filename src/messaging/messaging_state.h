#pragma once
// Message, outgoing-message and bulletin tables.
#include <string>

namespace kite::messaging {

struct MessagingState {};

}  // namespace kite::messaging
