#pragma once
// Fresh stations for the tests, and lines fed to them through the program's own receive path
// (receive::ReceiveLine).
#include <string>
#include <vector>

#include "platform/devices.h"
#include "receive/receive_line.h"
#include "station/time_stamps.h"
#include "station/world.h"

namespace kite::testing {

// Every line written to a port, split at the carriage returns that end them; an unfinished
// last line (a Ctrl-C, say) is the last entry.
inline std::vector<std::string> WrittenLines(const std::string& bytes) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : bytes) {
    if (c == '\r') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

inline platform::LocalTime FixtureStart() { return {2024, 3, 15, 12, 0, 0}; }

// A station whose clock starts at `start` (14 May 2024, 10:00 unless given), with the time
// stamps of that moment ("141000z"); `own` becomes the own record when it is given.
inline station::World MakeWorld(const std::string& own = "",
                                platform::LocalTime start = {2024, 5, 14, 10, 0, 0}) {
  station::World w(platform::HeadlessDevices(start));
  station::RebuildTimeStamps(w);
  if (!own.empty()) w.stations.record[0] = own;
  return w;
}

// A station with the own call N0CALL, time stamps from the clock ("151200z" at FixtureStart),
// and the map shown.
inline void PrepareStation(station::World& w) {
  station::RebuildTimeStamps(w);
  w.stations.record[0] = "N0CALL    @151200z3900.00N/07700.00W-";
  w.status.line[0] = "N0CALL    151200 ";
  w.display.DisplayMode = " MP";
}

// The lines of a replay file: "~wait S" lets S seconds pass, other "~" lines are comments.
inline void ReceiveReplay(station::World& w, const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = text.find_first_of("\r\n", i);
    if (j == std::string::npos) j = text.size();
    std::string line = text.substr(i, j - i);
    i = j + 1;
    if (line.empty()) continue;
    if (line.rfind("~wait ", 0) == 0) {
      w.clock().Sleep(std::stod(line.substr(6)));
    } else if (line[0] != '~') {
      receive::ReceiveLine(w, line);
      w.clock().Sleep(0.1);  // the next line follows on the serial line
    }
  }
}

}  // namespace kite::testing
