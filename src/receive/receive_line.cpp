// One assembled monitor line through the dispatcher and the station updates it asks for.
#include "receive/receive_line.h"

#include <algorithm>

#include "receive/dispatch.h"
#include "tnc/terminal.h"

namespace kite::receive {

void ReceiveLine(station::World& w, const std::string& line) {
  auto& rx = w.rx;
  rx.NewStationFlag = false;
  rx.PositionUpdate = false;
  rx.StatusUpdate = false;
  rx.LateFixNow = false;
  rx.LastReceiveTime = w.Now();
  rx.RxLine.assign(line);  // without its line feeds
  if (line.find('\n') != std::string::npos)
    rx.RxLine.erase(std::remove(rx.RxLine.begin(), rx.RxLine.end(), '\n'), rx.RxLine.end());
  if (rx.RxLine.size() > 2) {
    auto& v = w.view;
    v.line[v.ViewIndex] = rx.RxLine;
    v.ViewIndex = (v.ViewIndex + 1) % station::ViewBuffer::kSlots;
  }
  rx.OwnFixStation = -1;
  rx.PacketCount += 1;
  DoRcvPkt(w, rx.RxLine);
  // The requests are applied in this order: a released or local fix, the held fix whose course
  // sentence came, then the packet's own position.
  ApplyUpdateRequests(w, w.stations.CurrentStation);
  if (!rx.ConnectNotice.empty()) {
    std::string notice = std::move(rx.ConnectNotice);
    rx.ConnectNotice.clear();
    // A notice heard while the terminal is open is only shown there.
    if (w.tnc.TerminalOpen) return;
    // The lines the TNC prints while a station is connected still reach the receive path:
    // the stations go on being heard, without drawing over the terminal's screen.
    tnc::Terminal(w, "T", notice, [&w](const std::string& heard) {
      float quiet = w.display.Quiet;
      w.display.Quiet = -1;
      ReceiveLine(w, heard);
      w.display.Quiet = quiet;
    });
  }
}

}  // namespace kite::receive
