// Any bytes as a map file: reading them into a slot in both screen modes and drawing the slot
// never fails and never reads past the tables.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "map/map_draw.h"
#include "map/map_files.h"
#include "station/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto w = std::make_unique<kite::station::World>(
      kite::platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
  std::string text(reinterpret_cast<const char*>(data), size);
  for (float aspect : {1.0f, 4.0f / 7}) {
    auto slot = std::make_unique<kite::map::MapSlot>();
    kite::map::MapParse r = kite::map::ParseMapText(text, aspect, *slot);
    if (!r.ok) continue;
    if (slot->PointCount > kite::map::MaxPoints || slot->LabelCount > kite::map::MaxLabels)
      __builtin_trap();
    w->maps.Slot[0] = *slot;
    w->maps.CurrentSlot = 0;
    w->map.CenterLat = slot->OriginLat;
    w->map.CenterLon = slot->OriginLon;
    w->map.ViewRange = 64;
    w->map.DetailRange = 64;
    kite::map::PltLines(*w);
    kite::map::PlotLabels(*w);
  }
  return 0;
}
