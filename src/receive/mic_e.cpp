#include "receive/mic_e.h"

namespace kite::receive {

// Not built yet: comes with the position-decoder issue.
MicEResult DecodeMicE(core::World&, const std::string&, std::string&, int, const std::string&) {
  return {};
}

}  // namespace kite::receive
