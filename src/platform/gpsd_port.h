#pragma once
// "gpsd:HOST:PORT": a GPS reached through a gpsd daemon. On every connection the port asks the
// daemon to watch its receivers and pass their NMEA sentences on; it delivers those sentences
// as a GPS on a serial line would (each followed by a carriage return) and leaves the daemon's
// own reports out. The connection reopens by itself when the daemon goes away.
#include <memory>
#include <string>

#include "platform/serial.h"
#include "platform/tcp_port.h"

namespace kite::platform {

// The watch command that asks a gpsd daemon for the NMEA sentences of its receivers.
inline constexpr const char* kGpsdWatch = "?WATCH={\"enable\":true,\"nmea\":true}";

class GpsdPort final : public SerialPort {
 public:
  GpsdPort(Clock& clock, std::string host, std::string port);
  void Open(int baud) override;
  void Close() override { line_.Close(); }
  bool IsOpen() const override { return line_.IsOpen(); }
  int Waiting() override;
  std::string ReadAll() override;
  // What the station writes to its GPS (waypoints, corrections) has no place in gpsd's
  // command language and is not passed on.
  void Write(std::string_view) override {}
  int WaitFd() const override { return text_.empty() ? line_.WaitFd() : -1; }
  bool InputWakes() const override { return true; }
  double DueAt() override { return text_.empty() ? line_.DueAt() : 0; }
  std::string Name() const override { return "gpsd:" + host_ + ":" + port_; }
  bool Connected() const { return line_.Connected(); }
  // Open was called at least once (a port named on the command line is opened at first use
  // when no configured device opened it).
  bool Tried() const { return tried_; }

 private:
  void Pump();

  std::string host_, port_;
  TcpPort line_;
  std::string partial_;  // a daemon line not yet complete
  std::string text_;     // sentences not yet read
  bool tried_ = false;
};

}  // namespace kite::platform
