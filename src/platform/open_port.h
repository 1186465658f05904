#pragma once
#include <memory>
#include <string>

#include "platform/serial.h"

namespace kite::platform {
// The port a spec names: "file:PATH" a replay file, "tcp:HOST:PORT" a network serial server,
// "kiss:DEVICE" and "kiss-tcp:HOST:PORT" a KISS TNC on a serial line or a network connection,
// "gpsd:HOST:PORT" a GPS through a gpsd daemon, anything else a serial device path. Nothing is
// opened yet.
std::unique_ptr<SerialPort> MakePort(Clock& clock, const std::string& spec);

// The name of the ports file in the installation tree: one line per port, "COM1 /dev/ttyUSB0"
// (also "COM1=..." or "COM1: ..."); lines starting with "*" or "#" are comments. A port the
// file does not name is /dev/ttyS0 to /dev/ttyS3.
inline constexpr const char* kPortsFile = "SYSTEM/PORTS.TXT";

// What "COM1:" .. "COM4:" opens in the installation tree at `data_dir`: a device path, or any
// other port spec the file gives. Empty for a name that is no COM port.
std::string ComPortSpec(const std::string& data_dir, const std::string& com_name);
// Makes "COMn" open `spec` in the ports file: its line for the port is replaced (the first
// such line; a port without one gets a line at the end), every other line kept. False when
// the file cannot be written.
bool SetComPortSpec(const std::string& data_dir, int com_number, const std::string& spec);
// True when an answer names a port itself rather than a COM number: a device path or one of
// the port forms of MakePort.
bool IsPortSpec(const std::string& text);
}  // namespace kite::platform
