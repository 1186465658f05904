#pragma once
// Drives the receive path the way the receive step does: the update requests are cleared, the
// line goes to the dispatcher, then the status and position requests are applied.
#include <string>

#include "platform/devices.h"
#include "receive/dispatch.h"
#include "station/station_table.h"
#include "station/station_update.h"
#include "station/time_stamps.h"
#include "station/world.h"

namespace kite::testing {

inline platform::LocalTime FixtureStart() { return {2024, 3, 15, 12, 0, 0}; }

// A station with the own call N0CALL, time stamps from the clock ("151200z").
inline void PrepareStation(station::World& w) {
  station::RebuildTimeStamps(w);
  w.stations.record[0] = "N0CALL    @151200z3900.00N/07700.00W-";
  w.status.line[0] = "N0CALL    151200 ";
  w.display.DisplayMode = " MP";
}

inline void Receive(station::World& w, std::string line) {
  auto& rx = w.rx;
  rx.NewStationFlag = false;
  rx.PositionUpdate = false;
  rx.StatusUpdate = false;
  rx.LateFixNow = false;
  rx.PacketLabel = "Hrd:";
  rx.OwnFixStation = -1;
  rx.PacketCount += 1;
  receive::DoRcvPkt(w, line);
  station::UpdateStatus(w);
  receive::ApplyUpdateRequests(w, w.stations.CurrentStation);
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
      Receive(w, line);
      w.clock().Sleep(0.1);  // the next line follows on the serial line
    }
  }
}

}  // namespace kite::testing
