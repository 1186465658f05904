// Any bytes as a watch-point file and a moving station's record (the first line of the input):
// the traffic watch never fails, every point it makes is a station of the table, and the
// station in hand stays the caller's.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "persist/history.h"
#include "station/world.h"

namespace {

const std::string& Tree() {
  static const std::string dir = [] {
    auto d =
        std::filesystem::temp_directory_path() / ("kite-watch-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "HSTS");
    return d.string();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& tree = Tree();
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t end = input.find('\n');
  std::string record = input.substr(0, end == std::string::npos ? input.size() : end);
  if (record.size() > 80) record.resize(80);
  {
    std::ofstream f(tree + "/HSTS/TRAFFIC.HST", std::ios::binary | std::ios::trunc);
    if (end != std::string::npos) f << input.substr(end + 1);
  }
  for (int held : {1, kite::station::MaxStations - 1}) {
    kite::station::World w(kite::platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
    w.DataDir = tree;
    w.display.Quiet = -1;
    w.stations.record[0] = "N0CALL    @051200z3900.00N/07700.00W-";
    for (int i = 1; i <= held; ++i)
      w.stations.record[i] = "K" + std::to_string(1000 + i) + "     @051200z4000.00N/07500.00W-";
    w.stations.StationCount = held;
    w.stations.record[1] = record;
    w.stations.CurrentStation = 1;
    const std::string caller = w.stations.record[1].Cols(1, 9);
    kite::persist::TrafficWatch(w, record);
    const auto& t = w.stations;
    if (t.StationCount > kite::station::MaxStations - 1) __builtin_trap();
    if (t.CurrentStation > t.StationCount) __builtin_trap();
    if (t.CurrentStation >= 0 && t.record[t.CurrentStation].Cols(1, 9) != caller) __builtin_trap();
  }
  return 0;
}
