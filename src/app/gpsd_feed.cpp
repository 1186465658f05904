// Sentences of a GPS behind a gpsd daemon, fed to the receive step as the TNC port's lines.
#include "app/gpsd_feed.h"

#include <typeinfo>

#include "platform/gpsd_port.h"
#include "platform/serial.h"
#include "receive/receive_line.h"
#include "station/errors.h"

namespace kite::app {

platform::GpsdPort* GpsdPortOf(station::World& w) {
  // The port's own type is compared (the class is final): cheaper than a cast on every pass.
  // An unconnected port, the usual case, is told at once, before the names of the types are
  // compared.
  auto* base = w.dev.aux.get();
  if (!base) return nullptr;
  const std::type_info& type = typeid(*base);
  if (type == typeid(platform::NullPort) || type != typeid(platform::GpsdPort)) return nullptr;
  return static_cast<platform::GpsdPort*>(base);
}

bool GpsdStep(station::World& w) {
  auto* port = GpsdPortOf(w);
  if (!port) return false;
  if (!port->Tried()) {
    w.error.CurrentFileName = port->Name();
    station::Guarded(w, [&] { port->Open(static_cast<int>(w.settings.AuxBaud)); });
  }
  if (!port->IsOpen()) return false;
  std::string got;
  station::Guarded(w, [&] {
    if (port->Waiting() > 0) got = port->ReadAll();
  });
  std::size_t start = 0;
  while (start < got.size()) {
    std::size_t cr = got.find('\r', start);
    if (cr == std::string::npos) cr = got.size();
    receive::ReceiveLine(w, got.substr(start, cr - start));
    start = cr + 1;
  }
  return !got.empty();
}

}  // namespace kite::app
