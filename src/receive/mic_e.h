#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

struct MicEResult {
  std::string status;     // status text the packet carried, if any
  std::string telemetry;  // telemetry text, if any
};
// Rewrites a Mic-E information field of `line` (header ends at `c`) into the plain position
// layout; `dest6` are the destination characters, `variant` "Mic-E", "Mic-b", "Old-E", ...
MicEResult DecodeMicE(station::World& w, const std::string& dest6, std::string& line, int c,
                      const std::string& variant);

}  // namespace kite::receive
