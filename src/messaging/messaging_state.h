#pragma once
// Message, outgoing-message and bulletin tables.
#include <array>
#include <string>

namespace kite::messaging {

struct MessagingState {
  int TxMsgCount = 0;  // outgoing lines held
  int RxMsgCount = 0;  // received messages held
  // Query answers and outgoing queries end with the last received message number; the query
  // handler brings the outgoing lines' due times forward.
  std::string LastMsgNumber;         // first two characters of the last message number
  std::array<float, 41> TxMsgDue{};  // due time of outgoing line 1..40 (0 unused)
};

}  // namespace kite::messaging
