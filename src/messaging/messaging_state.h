#pragma once
// Message, outgoing-message and bulletin tables.
#include <array>
#include <string>

#include "station/fixed_text.h"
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
  // Bulletins sorted by their whole line, 1..BulletinCount; slot 41 is a scratch slot.
  std::array<station::FixedText<86>, 42> BulletinTable{};
  int BulletinCount = 0;
  std::string LastAck;           // the last acknowledgement packet sent
  float LastAckRepeat = 0;       // 0 idle, else the counter that repeats LastAck
  std::string LastMsgSender;     // source call (9 characters) of the last message stored
  int MsgNumber = 10;            // next own message number, 10..99
  float NextMsgPass = 0;         // time of day of the next expected send
  bool MsgPending = false;       // the last pass found an unacknowledged line
  bool NewMsgFlag = false;       // a message was stored; cleared when the window is drawn
  bool NewBulletinFlag = false;  // a bulletin was stored; cleared when the page is shown
  bool MessageWindowUp = false;  // the message window is drawn over the map
  // The tables changed: the screen redraws the message window at its next pass.
  bool MessageWindowStale = false;
  float LastQstTime = -100;  // time of day the last new bulletin was sounded in Morse
};

}  // namespace kite::messaging
