#pragma once
// A serial line to the TNC or an auxiliary device: bytes waiting, read all waiting without
// blocking, write. Failures raise KiteError with the class the operator sees (a vanished device
// is class 57, a missing one class 53 or 25).
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace kite::platform {

// The most one ReadAll returns; a faster stream is read over several calls.
inline constexpr std::size_t kMaxReadBytes = 32768;

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens (or reopens) the line at the given speed: no parity, 8 data bits, 1 stop bit.
  virtual void Open(int baud) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Bytes that can be read now.
  virtual int Waiting() = 0;
  // Everything waiting, without blocking (possibly nothing).
  virtual std::string ReadAll() = 0;
  // Everything waiting appended to `to`, as Waiting and then ReadAll would give it; false when
  // nothing waits. A port may do it without a string of its own.
  virtual bool ReadInto(std::string& to) {
    if (Waiting() <= 0) return false;
    to += ReadAll();
    return true;
  }
  virtual void Write(std::string_view bytes) = 0;
  // The modem-control DTR line (a GPS and a TNC sharing one port through a switched cable).
  virtual void SetDtr(bool on) { dtr_ = on; }
  virtual bool Dtr() const { return dtr_; }
  // A descriptor that becomes readable when bytes arrive (-1 when there is none); idle waits
  // sleep on it.
  virtual int WaitFd() const { return -1; }
  // Program time by which the port is to be looked at again although its descriptor stayed
  // quiet: a reopen attempt, input delivered on time (a replay), input it already holds.
  // Infinity when only the descriptor can bring news.
  virtual double DueAt() { return std::numeric_limits<double>::infinity(); }
  // Input reaches the port from a device whose arrival its descriptor announces (once the
  // program has taken what waits), rather than on a time the port knows.
  virtual bool InputWakes() const { return false; }
  // What the port was opened on, for notices ("/dev/ttyUSB0", "tcp:host:port", "file:...").
  virtual std::string Name() const = 0;
  // How many times the line has come up (a device opened, a connection made); a change tells
  // that the device behind it may have started afresh. Lines that never go away count 0.
  virtual long Connects() const { return 0; }
  // Why the line is not up while it is wanted and tried again (a device missing, no
  // permission, a peer refusing); empty while it is up or was never tried.
  virtual std::string Trouble() const { return {}; }
  // How many lines to transmit the port could not send because its link was down; a change
  // across a write tells that the line written was lost.
  virtual long LinesNotSent() const { return 0; }

 private:
  bool dtr_ = true;
};

// One line of a replay file: a monitor line, or a pause ("~wait S": an empty line and the seconds).
struct ReplayItem {
  std::string line;
  double wait = 0;
};
// The monitor lines and pauses of a replay file's text (lines end in CR, LF or CR LF); other
// lines starting with "~" are comments and are left out.
std::vector<ReplayItem> ParseReplay(const std::string& text);

// Lines of a replay file, delivered as a serial line would deliver them: from the moment the
// port is opened, at the port's speed (ten bits a character), each line followed by a carriage
// return. "~wait S" delivers nothing for S seconds of program time; other lines starting with
// "~" are comments. What the program writes is kept (a test reads it back).
class ReplayPort : public SerialPort {
 public:
  ReplayPort(Clock& clock, std::string path);
  void Open(int baud) override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override;
  std::string ReadAll() override;
  bool ReadInto(std::string& to) override;
  void Write(std::string_view bytes) override;
  // When the line in hand is delivered whole, or the pause in hand ends.
  double DueAt() override;
  std::string Name() const override { return "file:" + path_; }
  const std::string& written() const { return written_; }

 private:
  // Accounts the time since the last call: the bytes the line carried meanwhile go to `to`.
  void Release(std::string& to);
  // The next line of the file with a carriage return for its end (false at the file's end):
  // a view of the block read, or of the carried text where the line runs across two blocks.
  bool NextLine(std::string_view& line);
  bool NextChunk();

  Clock& clock_;
  std::string path_;
  bool open_ = false;
  double chars_per_second_ = 960;
  // The file is read as it is delivered: one block of it and the chunk in hand are held.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
  std::string block_;
  std::size_t block_pos_ = 0;
  bool skip_lf_ = false;    // a CR ended the last block's line: a LF that follows belongs to it
  std::string carry_;       // a line begun in an earlier block
  std::string_view chunk_;  // the line in hand with its end; empty for a wait
  double wait_ = 0;
  bool have_chunk_ = false;
  std::size_t chunk_pos_ = 0;  // bytes of the chunk in hand released
  double clock_mark_ = 0;      // program time up to which delivery is accounted
  double credit_ = 0;          // characters the line could have carried and has not yet
  std::string pending_;        // released and not yet read
  std::string written_;
};

// Bytes written by the program and nothing to read: the port of an unconnected device.
class NullPort : public SerialPort {
 public:
  explicit NullPort(std::string name) : name_(std::move(name)) {}
  void Open(int) override { open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override { return 0; }
  std::string ReadAll() override { return {}; }
  void Write(std::string_view bytes) override { written_ += bytes; }
  std::string Name() const override { return name_; }
  const std::string& written() const { return written_; }

 private:
  std::string name_;
  bool open_ = false;
  std::string written_;
};

}  // namespace kite::platform
