// The memory figures of the main help screen, read from the kernel's text files.
#include "platform/memory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace kite::platform {

namespace {
// The number after "Key:" in a /proc file of "Key:   1234 kB" lines; -1 when it is not there.
long KilobytesOf(const char* file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() &&
        line[key.size()] == ':')
      return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  return -1;
}
}  // namespace

long ResidentKilobytes() { return KilobytesOf("/proc/self/status", "VmRSS"); }
long AvailableKilobytes() { return KilobytesOf("/proc/meminfo", "MemAvailable"); }

}  // namespace kite::platform
