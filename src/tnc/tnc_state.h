#pragma once
// State of the TNC link and of sending packets.
#include <string>

namespace kite::tnc {

struct TncState {};

}  // namespace kite::tnc
