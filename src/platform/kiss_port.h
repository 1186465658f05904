#pragma once
// "kiss:DEVICE" and "kiss-tcp:HOST:PORT": a TNC that speaks KISS (AX.25 frames) on a serial
// line or a network connection, shown to the station as the text-mode TNC-2 it talks to. The
// port answers Ctrl-C with "cmd:", keeps MYCALL, UNPROTO (destination and path), MYALIAS,
// ECHO, MONITOR and the converse/command state from the commands written to it, sends every
// converse-mode line as one UI frame, and prints every UI frame heard as one monitor line.
// Frames it cannot take are counted and dropped. The line underneath reopens by itself when
// it goes away; this state lives on across it. A line to transmit while the link is down is
// not sent, and the port says so.
#include <memory>
#include <string>
#include <vector>

#include "platform/kiss.h"
#include "platform/serial.h"

namespace kite::platform {

class KissPort final : public SerialPort {
 public:
  // `line` is the byte stream to the TNC; `name` what the port was opened on ("kiss:...").
  KissPort(Clock& clock, std::unique_ptr<SerialPort> line, std::string name);

  void Open(int baud) override;
  void Close() override;
  bool IsOpen() const override { return line_->IsOpen(); }
  int Waiting() override;
  std::string ReadAll() override;
  void Write(std::string_view bytes) override;
  void SetDtr(bool on) override { line_->SetDtr(on); }
  bool Dtr() const override { return line_->Dtr(); }
  int WaitFd() const override { return text_.empty() ? line_->WaitFd() : -1; }
  bool InputWakes() const override { return true; }
  // The line's own, the next notice that it is still being reopened, or now for printed text
  // not yet read.
  double DueAt() override;
  std::string Name() const override { return name_; }
  std::string Trouble() const override { return line_->Trouble(); }
  long LinesNotSent() const override { return counts_.not_sent; }

  // The line to the TNC is up right now.
  bool LinkUp() const;
  // Notices for the operator since the last call: the link lost, being reopened, back, frames
  // dropped and lines not sent. Each fits the status box.
  std::vector<std::string> TakeNotices();

  struct Counts {
    long frames_heard = 0;  // UI frames printed as monitor lines
    long frames_sent = 0;
    long dropped = 0;   // frames not taken, whatever the reason
    long not_sent = 0;  // converse lines that found the link down
    std::string last_fault;
  };
  const Counts& counts() const { return counts_; }
  // The TNC's settings as the commands left them.
  const Ax25Address& MyCall() const { return mycall_; }
  const Ax25Address& UnprotoDest() const { return unproto_dest_; }
  const std::vector<Ax25Address>& UnprotoVia() const { return unproto_via_; }
  const std::string& MyAlias() const { return myalias_; }
  bool CommandMode() const { return command_mode_; }

  // The notice of a line to transmit that found the link down.
  static constexpr const char* kNotSentNotice = "Not sent: KISS down";
  // Seconds between the notices that the line is still being reopened.
  static constexpr double kRetryNoticeInterval = 5.0;

 private:
  // Reads what the line has, turns the frames into monitor lines, notes the link's changes.
  void Pump();
  void NoteLink();
  void TakeFrame(const KissDecoder::Frame& f);
  void Drop(const std::string& why);
  void HostByte(char c);
  void Command(const std::string& line);
  void SendLine(const std::string& info);
  void Prompt() { Print("\r\ncmd:"); }
  void Reply(const std::string& line) { Print("\r\n" + line); }
  // What the TNC prints; a monitor line always starts a line of its own.
  void Print(const std::string& s);

  Clock& clock_;
  std::unique_ptr<SerialPort> line_;
  std::string name_;
  KissDecoder decoder_;
  std::string text_;       // what the TNC has printed and the station not yet read
  bool mid_line_ = false;  // the last thing printed did not end its line
  Counts counts_;
  std::vector<std::string> notices_;
  bool was_up_ = false;
  // The operator was told that the link is down (lost, or not there yet at the first open):
  // its coming up is news.
  bool down_told_ = false;
  double next_retry_notice_ = 0;

  bool command_mode_ = true;
  bool echo_ = false;
  bool monitor_ = true;
  std::string host_line_;
  Ax25Address mycall_{"NOCALL", 0, false};
  Ax25Address unproto_dest_{"CQ", 0, false};
  std::vector<Ax25Address> unproto_via_;
  std::string myalias_;
};

// The port a "kiss:DEVICE" or "kiss-tcp:HOST:PORT" spec names; nullptr for any other spec.
std::unique_ptr<SerialPort> MakeKissPort(Clock& clock, const std::string& spec);

}  // namespace kite::platform
