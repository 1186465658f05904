#pragma once
// Own beacons, objects, housekeeping and Morse state.
#include <string>

namespace kite::transmit {

struct TransmitState {};

}  // namespace kite::transmit
