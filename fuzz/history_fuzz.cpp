// Any bytes as a history file: loaded into empty tables and appended to tables that hold
// stations it never passes the tables' capacities, and read for a replay, as a history file or
// as a backup, it gives only records of the station-record width.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persist/backup.h"
#include "persist/history.h"
#include "station/world.h"

namespace {

const std::string& Tree() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() /
             ("kite-history-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "HSTS");
    std::filesystem::create_directories(d / "BAKS");
    return d.string();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& tree = Tree();
  for (const char* file : {"/HSTS/FUZZ.HST", "/BAKS/FUZZ.BK"}) {
    std::ofstream f(tree + file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (int held : {0, 3}) {
    kite::station::World w(kite::platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
    w.DataDir = tree;
    w.display.Quiet = -1;
    w.stations.record[0] = "N0CALL    @051200z3900.00N/07700.00W-";
    w.status.line[0] = "N0CALL    051200 ";
    w.stations.StationCount = held;
    kite::persist::LoadBackup(w, "\\KITE\\HSTS\\FUZZ.HST");
    if (w.stations.StationCount > kite::station::MaxStations ||
        w.stations.CurrentStation > kite::station::MaxStations ||
        w.status.StatusCount > kite::station::MaxStatus ||
        w.log.LogCount > kite::station::MaxStatus ||
        w.msg.TxMsgCount + w.msg.RxMsgCount > kite::receive::MsgCapacity)
      __builtin_trap();
    // Read for a replay, as a history file and as a backup: records of the record width only.
    std::vector<kite::station::StationRecord> records;
    for (const char* answer : {"FUZZ", "FUZZ.BK"}) {
      if (kite::persist::OpenReplay(w, answer, records) != kite::persist::ReplayOpened::kRecords)
        __builtin_trap();
      for (const auto& r : records)
        if (r.Text().size() != kite::station::StationRecord::kWidth) __builtin_trap();
    }
  }
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(tree + "/BAKS", ec)) {
    std::string n = e.path().filename().string();
    if (n != "FUZZ.BK") std::filesystem::remove_all(e.path(), ec);
  }
  return 0;
}
