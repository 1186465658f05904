#include "transmit/morse.h"

namespace kite::transmit {
// Not built yet: the Morse table and timing come with the TNC link.
void MorseAlert(core::World&, const std::string&) {}
}  // namespace kite::transmit
