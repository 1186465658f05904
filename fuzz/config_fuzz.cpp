// Any bytes as a configuration file: reading them, and writing what was read, never fails.
#include <cstddef>
#include <cstdint>
#include <string>

#include "persist/config.h"
#include "station/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kite::station::World w(kite::platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
  std::string text(reinterpret_cast<const char*>(data), size);
  kite::persist::ReadConfigText(w, text);
  // Once read and written, a file reads back to the same text (the first reading may still
  // stamp the own record with the time of the start).
  for (int pass = 0; pass < 2; ++pass) {
    std::string written = kite::persist::ConfigText(w);
    kite::station::World v(kite::platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
    kite::persist::ReadConfigText(v, written);
    if (pass == 1 && kite::persist::ConfigText(v) != written) __builtin_trap();
    w.stations.record[0] = v.stations.record[0];
    w.settings = v.settings;
    w.status.line[0] = v.status.line[0];
    w.map = v.map;
    w.rx.PathLimit = v.rx.PathLimit;
  }
  return 0;
}
