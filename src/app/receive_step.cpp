// The main loop's receive step: one line read from the TNC port, then the receive path.
#include "app/receive_step.h"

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
  std::string line = tnc::ReadLine(w, tnc::kLineTimeout);
  receive::ReceiveLine(w, line);
}

}  // namespace kite::app
