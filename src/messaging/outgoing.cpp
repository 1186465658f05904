#include "messaging/outgoing.h"

namespace kite::messaging {

void TransmitPass(station::World&, const std::string&) {}

void OutgoingMidnight(station::World& w) {
  auto& m = w.msg;
  for (std::size_t i = 1; i < m.TxMsgDue.size() && i < m.TxMsgInterval.size(); ++i)
    m.TxMsgDue[i] = m.TxMsgInterval[i];
}

void RepeatLastAck(station::World&) {}

}  // namespace kite::messaging
