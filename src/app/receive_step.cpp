// The main loop's receive step: one line read from the TNC port, then the receive path.
#include "app/receive_step.h"

#include <string>
#include <utility>

#include "receive/receive_line.h"
#include "tnc/line_reader.h"
#include "ui/prompts.h"

namespace kite::app {

void ReceiveStep(station::World& w) {
  auto* port = w.dev.tnc.get();
  // A complete line left from an earlier read counts as waiting input.
  bool buffered = w.rx.RxBuffer.find('\r') != std::string::npos;
  if (!buffered && (!port || !port->IsOpen() || port->Waiting() == 0)) return;
  ui::DrainWeather(w);
  // The line's room is kept from step to step; it is taken out while the line is in use, so a
  // step within a step reads into a room of its own.
  std::string line = std::move(w.rx.ReadRoom);
  tnc::ReadLine(w, tnc::kLineTimeout, line);
  receive::ReceiveLine(w, line);
  w.rx.ReadRoom = std::move(line);
}

}  // namespace kite::app
