// A TNC that comes back is set up again: a device that returns (a USB adapter plugged in, a
// network peer back, a TNC power-cycled behind its line) starts without the station's settings.
#include "platform/devices.h"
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

}  // namespace kite::tnc
