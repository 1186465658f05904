// Any bytes as a backup file: loading them into empty tables and into tables that hold
// stations never fails beyond the tables' capacities, and what was loaded saves and reloads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "persist/backup.h"
#include "station/world.h"

namespace {

const std::string& Tree() {
  static const std::string dir = [] {
    auto d =
        std::filesystem::temp_directory_path() / ("kite-backup-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "BAKS");
    return d.string();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& tree = Tree();
  {
    std::ofstream f(tree + "/BAKS/FUZZ.BK", std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (int held : {0, 3}) {
    kite::station::World w(kite::platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
    w.DataDir = tree;
    w.display.Quiet = -1;
    w.stations.record[0] = "N0CALL    @051200z3900.00N/07700.00W-";
    w.status.line[0] = "N0CALL    051200 ";
    w.stations.StationCount = held;
    kite::persist::LoadBackup(w, "FUZZ");
    if (w.stations.StationCount > kite::station::MaxStations ||
        w.status.StatusCount > kite::station::MaxStatus ||
        w.log.LogCount > kite::station::MaxStatus ||
        w.msg.TxMsgCount + w.msg.RxMsgCount > kite::receive::MsgCapacity)
      __builtin_trap();
    if (held == 0) {
      // Saved and read again, the tables hold the same stations.
      kite::persist::SaveBackup(w, "BAKS\\AGAIN.BK");
      kite::station::World v(kite::platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
      v.DataDir = tree;
      v.display.Quiet = -1;
      v.stations.record[0] = w.stations.record[0];
      v.status.line[0] = w.status.line[0];
      kite::persist::LoadBackup(v, "AGAIN");
      if (v.stations.StationCount != w.stations.StationCount) __builtin_trap();
    }
  }
  // "f," lines save copies under names of their own: they are removed again.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(tree + "/BAKS", ec)) {
    std::string n = e.path().filename().string();
    if (n != "FUZZ.BK" && n != "AGAIN.BK") std::filesystem::remove_all(e.path(), ec);
  }
  return 0;
}
