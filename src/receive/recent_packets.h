#pragma once
// Copies of a packet heard again: the same source and information field within a window.
#include <string_view>

#include "receive/decode_state.h"

namespace kite::receive {

// How long a packet is remembered: its copies through the digipeaters of the area come within
// this time.
inline constexpr float kCopyWindow = 30;

// True when `text` (a packet's source and information field) was noted within kCopyWindow
// seconds before `now`; otherwise notes it and returns false.
bool HeardBefore(RecentPackets& recent, std::string_view text, float now);

}  // namespace kite::receive
