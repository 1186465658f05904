#pragma once
// A configured station in an installation tree, for whole-program runs: the configuration file
// a first run followed by SETUP-SAVE would leave, with the TNC port in use.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "persist/config.h"
#include "platform/devices.h"
#include "station/time_stamps.h"
#include "station/world.h"

namespace kite::testing {

// Writes <tree>/CFIG860.KIT for a station with this own record (call, position and symbol),
// the time zone given, and the TNC port on at 9600 baud; `settings` may change more before the
// file is written.
inline void WriteStationConfig(const std::filesystem::path& tree, const std::string& own_record,
                               float time_zone = 0,
                               const std::function<void(station::World&)>& settings = {}) {
  station::World w(platform::HeadlessDevices({2024, 1, 1, 12, 0, 0}));
  w.DataDir = tree.string();
  w.settings.TimeZone = time_zone;
  w.settings.TncPortOn = -1;
  w.settings.TncBaud = 9600;
  w.map.CenterLat = 39;
  w.map.CenterLon = 77;
  w.map.ViewRange = 64;
  station::RebuildTimeStamps(w);
  w.stations.record[0] = own_record;
  w.status.line[0] = w.stations.record[0].Cols(1, 10) + w.time.LocalStamp;
  if (settings) settings(w);
  std::ofstream(tree / "CFIG860.KIT", std::ios::binary) << persist::ConfigText(w);
}

}  // namespace kite::testing
