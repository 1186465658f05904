#pragma once
// Everything the station reaches outside itself, behind small interfaces with a real and a
// headless form each.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/serial.h"

namespace kite::platform {

// A tone of a frequency for a number of PC clock ticks (1/18.2 s), played in the background.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Tone(double frequency, double ticks) = 0;
  // Silence for a number of ticks (a rest between Morse elements).
  virtual void Rest(double ticks) = 0;
};

// Keeps every tone with the program time it was queued at; a test measures them.
class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(Clock& clock) : clock_(clock) {}
  struct Note {
    double at;         // program time the note was queued
    double frequency;  // 0 for a rest
    double ticks;
  };
  void Tone(double frequency, double ticks) override {
    notes.push_back({clock_.Elapsed(), frequency, ticks});
  }
  void Rest(double ticks) override { notes.push_back({clock_.Elapsed(), 0, ticks}); }
  std::vector<Note> notes;

 private:
  Clock& clock_;
};

// Uniform numbers in [0, 1) from a seed; reseeded from the clock where the station says so.
class Random {
 public:
  explicit Random(std::uint32_t seed = 0x50000) : state_(seed & 0xFFFFFF) {}
  double Next();
  // Reseeds from a value such as the seconds of the day.
  void Reseed(double value);

 private:
  std::uint32_t state_;
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void PrintLine(std::string_view line) = 0;
};

// Printed lines appended to a file (also the headless printer).
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  void PrintLine(std::string_view line) override;

 private:
  std::string path_;
};

// The data register of the first printer port, used for remote switching.
class ParallelPort {
 public:
  virtual ~ParallelPort() = default;
  virtual int Read() = 0;
  virtual void Write(int value) = 0;
};

// The register kept in memory and, when a path is given, in a state file.
class StateParallelPort : public ParallelPort {
 public:
  explicit StateParallelPort(std::string path = {});
  int Read() override { return value_; }
  void Write(int value) override;

 private:
  std::string path_;
  int value_ = 0;
};

// The operator's command interpreter.
class Shell {
 public:
  virtual ~Shell() = default;
  // Runs it and waits; false with a message when there is none to run.
  virtual bool Run(std::string& message) = 0;
};

class NoShell : public Shell {
 public:
  bool Run(std::string& message) override {
    message = "No command shell in this session";
    return false;
  }
};

struct Devices {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<Mouse> mouse;
  std::unique_ptr<Speaker> speaker;
  std::unique_ptr<Random> random;
  std::unique_ptr<SerialPort> tnc;  // the TNC port (first serial port)
  std::unique_ptr<SerialPort> aux;  // the auxiliary port (second serial port)
  std::unique_ptr<Printer> printer;
  std::unique_ptr<ParallelPort> parallel;
  std::unique_ptr<Shell> shell;
};

// A complete headless set on a simulated clock: the form every test starts from.
Devices HeadlessDevices(const LocalTime& start);

// Set by SIGTERM, SIGINT and a closed window: the program ends cleanly at its next chance.
void RequestStop();
bool StopRequested();
void ClearStopRequest();

}  // namespace kite::platform
