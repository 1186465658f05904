#pragma once
// A station N0CALL-5 on a headless TNC port that keeps what is sent, for the message tests;
// packets reach it through the program's own receive path.
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/serial.h"
#include "receive/receive_line.h"
#include "station/time_stamps.h"
#include "station/world.h"
#include "support/station_world.h"

namespace kite::testing {

struct MessagingWorld {
  station::World w{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
  platform::NullPort* port = nullptr;

  MessagingWorld() {
    station::RebuildTimeStamps(w);
    w.stations.record[0] = "N0CALL-5  @141000z3900.00N/07700.00W-";
    w.status.line[0] = "N0CALL-5  141000 ";
    w.settings.TncPortOn = -1;
    auto p = std::make_unique<platform::NullPort>("COM1:");
    p->Open(9600);
    port = p.get();
    w.dev.tnc = std::move(p);
  }
  // A monitored line, then the time a line takes on the serial line.
  void Hear(const std::string& line) {
    receive::ReceiveLine(w, line);
    w.clock().Sleep(0.1);
  }
  // The packets written to the TNC since the last look (converse-mode lines).
  std::vector<std::string> Sent() {
    std::vector<std::string> lines = WrittenLines(port->written().substr(seen_));
    seen_ = port->written().size();
    return lines;
  }
  std::vector<std::string> Received() const {
    return {w.msg.RxMsgTable.begin() + 1, w.msg.RxMsgTable.begin() + 1 + w.msg.RxMsgCount};
  }

 private:
  std::size_t seen_ = 0;
};

}  // namespace kite::testing
