// A TNC that comes back is set up again: a device that returns (a USB adapter plugged in, a
// network peer back, a TNC power-cycled behind its line) starts without the station's settings.
#include "platform/devices.h"
#include "tnc/tnc_link.h"

namespace kite::tnc {

void TncReturnCheck(station::World& w) {
  auto* port = w.dev.tnc.get();
  if (w.settings.TncPortOn == 0 || w.settings.ModemMode != 0 || !port || !port->IsOpen()) return;
  long connects = port->Connects();
  if (connects == w.tnc.InitConnects) return;
  w.tnc.InitConnects = connects;
  InitTnc(w, 1);
  StatusBox(w, "TNC link is back", 10);
}

}  // namespace kite::tnc
