#pragma once
// A TNC of the TNC-2 family, simulated: command mode with its "cmd:" prompt, converse mode in
// which every line becomes one transmitted packet, and a monitor that prints heard packets.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/serial.h"

namespace tncsim {

struct Options {
  std::string log_path;      // transmit and command log
  std::string traffic_path;  // monitor lines to play, in the replay format
  bool loop = false;         // play the traffic again from the start when it ends
  bool after_setup = false;  // the traffic starts after the station's first converse command
  bool digi = false;         // hear own packets back through the first digipeater
  int baud = 9600;           // speed of the monitor output (ten bits a character)
  bool tcp = false;          // a network line: a first "user" line is a login
};

class Tnc {
 public:
  explicit Tnc(Options o);
  // Bytes from the station; `now` is seconds since start.
  void Input(const std::string& bytes, double now);
  // Bytes for the station that are due by `now` (replies at once, monitor lines paced).
  std::string Output(double now);
  // Seconds until the next paced output is due (negative when none is waiting).
  double NextDue(double now) const;
  // A new connection (TCP): the login rule applies again.
  void Connected() { first_line_ = true; }

  bool conversing() const { return conv_; }
  const std::string& mycall() const { return mycall_; }

 private:
  void Line(const std::string& line, double now);
  void Command(const std::string& line, double now);
  void Transmit(const std::string& line, double now);
  void Reply(const std::string& text) { out_ += text; }
  void Prompt() { out_ += "\r\ncmd:"; }
  void Log(double now, const std::string& what);
  void LoadTraffic();
  // False while the traffic waits at a gate (or has just been let through it).
  bool GateOpen(double now);
  void Monitor(const std::string& line, double at);
  std::string LineEnd() const;

  Options o_;
  bool conv_ = false;
  bool first_line_ = true;
  std::string partial_;
  std::string out_;
  struct Paced {
    double at;
    std::string bytes;
  };
  std::vector<Paced> paced_;
  std::string mycall_ = "NOCALL";
  std::string dest_ = "CQ";
  std::vector<std::string> path_;
  std::string port_;  // a dual-port switch given last ("~a", "|A", "|0")
  std::map<std::string, std::string> settings_;
  // Traffic replay.
  std::vector<kite::platform::ReplayItem> traffic_;
  std::size_t next_item_ = 0;
  static constexpr double kNotStarted = -1, kPlayed = -2;
  double traffic_clock_ = kNotStarted;  // when the next traffic line may start
  // The other station's side: a "~on TEXT" line of the traffic holds the lines after it until
  // the station has transmitted a packet holding TEXT (since the last such line let go).
  std::map<std::size_t, std::string> gates_;  // traffic item index -> awaited text
  std::vector<std::string> sent_since_gate_;
  bool held_ = false;      // the traffic waits at the gate of next_item_
  bool scripted_ = false;  // the traffic has gates: the lines played are logged ("RX ")
  char last_out_ = '\r';   // the last character sent to the station
};

// "UNPROTO" from "UN", "un", "UNPROTO": the full name of a command, or empty when unknown.
std::string CommandName(const std::string& word);

}  // namespace tncsim
