#pragma once
// A serial device (a TNC on /dev/ttyUSB0, a GPS on /dev/ttyS1): raw, no parity, 8 data bits,
// 1 stop bit, no flow control, never blocking. A device that goes away (an adapter unplugged)
// is reported once as a device I/O error; the port then stays wanted and is reopened on a timer
// when the device returns, so the station keeps running without it meanwhile.
#include <string>

#include "platform/serial.h"

namespace kite::platform {

// Seconds between attempts to reopen a device that went away.
inline constexpr double kReopenInterval = 1.0;

class TtyPort : public SerialPort {
 public:
  TtyPort(Clock& clock, std::string path);
  ~TtyPort() override;
  TtyPort(const TtyPort&) = delete;
  TtyPort& operator=(const TtyPort&) = delete;

  void Open(int baud) override;
  void Close() override;
  // True from Open to Close, also while the device is away and being waited for.
  bool IsOpen() const override { return wanted_; }
  int Waiting() override;
  std::string ReadAll() override;
  void Write(std::string_view bytes) override;
  void SetDtr(bool on) override;
  bool Dtr() const override;
  int WaitFd() const override { return fd_; }
  bool InputWakes() const override { return true; }
  // The next reopen attempt of a device that went away.
  double DueAt() override { return wanted_ && fd_ < 0 ? retry_at_ : SerialPort::DueAt(); }
  std::string Name() const override { return path_; }
  // The device is there and open right now.
  bool Connected() const { return fd_ >= 0; }
  long Connects() const override { return connects_; }
  std::string Trouble() const override { return trouble_; }

 private:
  bool TryOpen(int& err);
  // The device went away: close it, remember to try again later, report it once.
  [[noreturn]] void Lost(const std::string& what, int err);
  void RetryIfDue();

  Clock& clock_;
  std::string path_;
  int fd_ = -1;
  int baud_ = 9600;
  bool wanted_ = false;
  bool dtr_on_ = true;
  double retry_at_ = 0;
  long connects_ = 0;
  std::string trouble_;  // why the last attempt to open failed
};

// The termios speed constant of a baud rate; 0 for a rate the line cannot run at.
unsigned SpeedConstant(int baud);

}  // namespace kite::platform
