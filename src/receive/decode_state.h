#pragma once
// State the packet decoders keep between packets.
#include <string>

namespace kite::receive {

// The position decoders keep nothing between packets: what they find goes into the line, the
// candidate record and the update requests of the receive step.
struct DecodeState {};

}  // namespace kite::receive
