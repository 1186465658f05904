#pragma once
// "tcp:HOST:PORT": a TNC behind a network serial server, or a server that feeds monitor lines.
// Connecting and reading never block the station. An optional login line is sent once on every
// connect and reconnect; it is never part of the port's name or of any message, since it may
// hold a passcode. A peer that goes away is reported once as a device I/O error and the port
// reconnects on a timer.
#include <string>
#include <vector>

#include "platform/serial.h"

namespace kite::platform {

class TcpPort : public SerialPort {
 public:
  TcpPort(Clock& clock, std::string host, std::string port);
  ~TcpPort() override;
  TcpPort(const TcpPort&) = delete;
  TcpPort& operator=(const TcpPort&) = delete;

  // Starts the connection and waits a short while for it; the port stays wanted when the peer
  // is not there (an error is raised once) and keeps trying.
  void Open(int baud) override;
  void Close() override;
  bool IsOpen() const override { return wanted_; }
  int Waiting() override;
  std::string ReadAll() override;
  void Write(std::string_view bytes) override;
  int WaitFd() const override { return connected_ ? fd_ : -1; }
  bool InputWakes() const override { return true; }
  // The next reconnection attempt; soon while a connection is being made or input is held.
  double DueAt() override;
  std::string Name() const override { return "tcp:" + host_ + ":" + port_; }
  bool Connected() const { return connected_; }
  long Connects() const override { return connects_; }
  std::string Trouble() const override { return trouble_; }
  // The line sent (with CR LF) right after each connect; empty for none.
  void SetLogin(std::string line) { login_ = std::move(line); }

 private:
  // False when it failed at once. Reconnecting uses the addresses of the last lookup, so that
  // a name server that does not answer holds up only the opening of the port.
  bool StartConnect(int& err, bool look_up);
  bool FinishConnect();  // true once connected; raises when the attempt failed
  void Drop();
  [[noreturn]] void Lost(const std::string& what, int err);
  void Progress();
  void FlushOut();

  Clock& clock_;
  std::string host_, port_;
  std::string login_;
  int fd_ = -1;
  bool wanted_ = false;
  bool connected_ = false;
  double retry_at_ = 0;
  long connects_ = 0;
  std::string trouble_;  // why the last connection attempt failed
  std::string out_;      // written before the connection was up
  std::string in_;       // read while checking the line
  struct Address {
    int family, socktype, protocol;
    std::vector<unsigned char> bytes;  // the sockaddr
  };
  std::vector<Address> addresses_;  // of the last successful lookup
};

// Splits "HOST:PORT" (the part after "tcp:"); false when either part is missing.
bool SplitHostPort(const std::string& text, std::string& host, std::string& port);

}  // namespace kite::platform
