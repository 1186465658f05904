// Any bytes as a map list: reading them and choosing a map for the list default never fails
// and never leaves an entry index outside the table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "map/map_lists.h"
#include "station/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto w = std::make_unique<kite::station::World>(
      kite::platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
  std::string text(reinterpret_cast<const char*>(data), size);
  kite::map::ReadMapListText(*w, text);
  auto& m = w->maps;
  if (m.MapCount < 0 || m.MapCount > kite::map::MaxMaps) __builtin_trap();
  w->map.CenterLat = m.ListHomeLat;
  w->map.CenterLon = m.ListHomeLon;
  w->map.ViewRange = m.ListHomeRange;
  kite::map::ChooseMap(*w);
  if (m.CurrentMap < 1 || m.CurrentMap > kite::map::MaxMaps) __builtin_trap();
  if (m.CurrentMap > m.MapCount && m.MapCount > 0) __builtin_trap();
  return 0;
}
