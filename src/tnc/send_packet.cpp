#include "tnc/send_packet.h"

namespace kite::tnc {

// Not built yet: comes with the TNC link issue.
void SendPacket(core::World&, int, const std::string&) {}
void ChangePath(core::World&) {}

}  // namespace kite::tnc
