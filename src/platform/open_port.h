#pragma once
#include <memory>
#include <string>

#include "platform/serial.h"

namespace kite::platform {
// The port a spec names: "file:PATH" a replay file, "tcp:HOST:PORT" a network serial server,
// anything else a serial device path. Nothing is opened yet.
std::unique_ptr<SerialPort> MakePort(Clock& clock, const std::string& spec);
}  // namespace kite::platform
