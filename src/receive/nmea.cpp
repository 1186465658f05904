#include "receive/nmea.h"

namespace kite::receive {

// Not built yet: comes with the position-decoder issue.
void DecodeNmea(core::World&, std::string&, int, const std::string&) {}

}  // namespace kite::receive
