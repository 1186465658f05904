#pragma once
// Message, outgoing-message and bulletin tables.
#include <array>
#include <string>

#include "station/tables.h"

namespace kite::messaging {

struct MessagingState {
  int TxMsgCount = 0;  // outgoing lines held
  int RxMsgCount = 0;  // received messages held
  // Query answers and outgoing queries end with the last received message number; the query
  // handler brings the outgoing lines' due times forward.
  std::string LastMsgNumber;         // first two characters of the last message number
  std::array<float, 41> TxMsgDue{};  // due time of outgoing line 1..40 (0 unused)
  // The outgoing lines (route, addressee, ":", text, "{" number "}") and the received
  // messages, 1..TxMsgCount and 1..RxMsgCount; together they hold at most MsgCapacity lines.
  std::array<std::string, station::MsgCapacity + 1> TxMsgTable{};
  std::array<std::string, station::MsgCapacity + 1> RxMsgTable{};
  std::array<float, station::MsgCapacity + 1> TxMsgInterval{};  // retry interval, seconds
  std::array<float, station::MsgCapacity + 1> RxMsgDupes{};     // duplicates of each received
};

}  // namespace kite::messaging
