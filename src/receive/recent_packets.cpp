// The window of packets heard lately.
#include "receive/recent_packets.h"

#include "station/world.h"

namespace kite::receive {

// A match leaves its entry's time alone, so repeats don't extend the window; a miss records the
// text as heard now.
bool HeardBefore(RecentPackets& recent, std::string_view text, float now) {
  for (const auto& e : recent.entry)
    if (!e.text.empty() && e.text == text && station::SinceAbs(now, e.at) <= kCopyWindow)
      return true;
  // Overwrites this slot even if its entry is still within the window.
  auto& slot = recent.entry[static_cast<std::size_t>(recent.next)];
  slot.text.assign(text);
  slot.at = now;
  recent.next = (recent.next + 1) % RecentPackets::kEntries;
  return false;
}

}  // namespace kite::receive
