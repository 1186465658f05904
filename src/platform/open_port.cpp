#include "platform/open_port.h"

#include "platform/kite_error.h"

namespace kite::platform {

std::unique_ptr<SerialPort> MakePort(Clock& clock, const std::string& spec) {
  if (spec.rfind("file:", 0) == 0) return std::make_unique<ReplayPort>(clock, spec.substr(5));
  // Devices and network serial servers come with the serial-port layer.
  throw KiteError(errclass::kBadFileName, "port not available: " + spec);
}

}  // namespace kite::platform
