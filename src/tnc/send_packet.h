#pragma once
#include <string>

#include "core/world.h"

namespace kite::tnc {

// Hands one information field to the TNC: kind 1 as is, 2 messages and bulletins, 3
// acknowledgements and answers.
void SendPacket(core::World& w, int kind, const std::string& text);
// Makes the TNC's path equal to UnprotoPath before a transmission.
void ChangePath(core::World& w);

}  // namespace kite::tnc
