// A TNC that comes back is set up again: a device that returns (a USB adapter plugged in, a
// network peer back, a TNC power-cycled behind its line) starts without the station's settings.
// A TNC port that cannot be opened says why while it is tried again.
#include "platform/devices.h"
#include "station/errors.h"
#include "station/notice_sink.h"
#include "tnc/tnc_link.h"

namespace kite::tnc {

bool TncReturned(const station::World& w) {
  const auto* port = w.dev.tnc.get();
  if (w.settings.TncPortOn == 0 || w.settings.ModemMode != 0 || !port || !port->IsOpen())
    return false;
  return port->Connects() != w.tnc.InitConnects;
}

void TncReturnCheck(station::World& w) {
  if (!TncReturned(w)) return;
  w.tnc.InitConnects = w.dev.tnc->Connects();
  InitTnc(w, 1);
  StatusBox(w, "TNC link is back", 10);
}

void TncTroubleCheck(station::World& w) {
  auto* port = w.dev.tnc.get();
  if (w.settings.TncPortOn == 0 || !port || !port->IsOpen()) return;
  std::string trouble = port->Trouble();
  if (trouble == w.tnc.TroubleTold) return;
  w.tnc.TroubleTold = trouble;
  if (trouble.empty()) return;
  std::string text = "TNC port " + port->Name() + ": " + trouble + ", retrying";
  station::ReportOnStderr(text);
  station::Notice(w, station::NoticeArea::kAbovePrompt, " " + text, 12);
}

}  // namespace kite::tnc
