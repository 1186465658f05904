#pragma once
// State the packet decoders keep between packets.
#include <string>

namespace kite::receive {

struct DecodeState {};

}  // namespace kite::receive
