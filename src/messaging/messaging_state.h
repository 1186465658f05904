#pragma once
// Message, outgoing-message and bulletin tables.
#include <string>

namespace kite::messaging {

struct MessagingState {
  int TxMsgCount = 0;  // outgoing lines held
  int RxMsgCount = 0;  // received messages held
};

}  // namespace kite::messaging
