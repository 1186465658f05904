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

class WavStream;

// Keeps the tones with the program time each was queued at (a test measures them), the last
// kKeptNotes of them; with RecordTo every tone also goes into a WAV file as it comes. Like a
// real speaker's queue it holds at most kMaxQueuedSeconds of sound not yet played: tones
// queued while it is full are dropped, so that nothing grows with what arrives.
class RecordingSpeaker : public Speaker {
 public:
  static constexpr double kMaxQueuedSeconds = 10;
  static constexpr std::size_t kKeptNotes = 1 << 15;
  explicit RecordingSpeaker(Clock& clock);
  ~RecordingSpeaker() override;
  struct Note {
    double at;         // program time the note was queued
    double frequency;  // 0 for a rest
    double ticks;
  };
  void Tone(double frequency, double ticks) override;
  void Rest(double ticks) override;
  // Starts writing every tone from now on into a mono 16-bit WAV file; false when it cannot
  // be created.
  bool RecordTo(const std::string& path, int rate = 22050);
  // Completes the WAV file; false when it could not be written whole.
  bool FinishRecording();
  std::vector<Note> notes;

 private:
  void Keep(double frequency, double ticks);
  Clock& clock_;
  double busy_until_ = 0;  // program time at which the queued sound has played
  std::unique_ptr<WavStream> wav_;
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
  // Hands over what is still waiting (at the end of a run).
  virtual void Flush() {}
};

// Printed lines appended to a file (also the headless printer of a run).
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  void PrintLine(std::string_view line) override;

 private:
  std::string path_;
};

// Printed lines kept in memory (the printer of tests).
class RecordingPrinter : public Printer {
 public:
  void PrintLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Printed lines handed to a print command (such as "lp") on its input, a page at a time and at
// the end of the run. The command is run directly with its words, never through a shell.
class CommandPrinter : public Printer {
 public:
  explicit CommandPrinter(std::vector<std::string> command);
  ~CommandPrinter() override;
  void PrintLine(std::string_view line) override;
  void Flush() override;
  // Lines a print job gathers before it is handed over.
  static constexpr int kPageLines = 60;

 private:
  // Collects finished jobs (waiting for the running ones with `wait`), noting a failure.
  void Reap(bool wait);
  // Raises the failure noted, once.
  void ReportFailure();
  std::vector<std::string> command_;
  std::string failure_;
  std::string page_;
  int lines_ = 0;
  std::vector<int> jobs_;  // process ids of jobs still running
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

// The real register of a printer port through the kernel's ppdev driver (/dev/parport0). The
// port is claimed at first use and kept; a failure is reported and the next use tries again.
class PpdevParallelPort : public ParallelPort {
 public:
  explicit PpdevParallelPort(std::string device) : device_(std::move(device)) {}
  ~PpdevParallelPort() override;
  int Read() override;
  void Write(int value) override;

 private:
  void Claim();
  [[noreturn]] void Fail(const char* what);
  std::string device_;
  int fd_ = -1;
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

// The operator's $SHELL (else /bin/sh), run in the terminal the program was started from; the
// program waits for it, its window still answering. Without a terminal there is none.
class TerminalShell : public Shell {
 public:
  explicit TerminalShell(Clock& clock) : clock_(clock) {}
  bool Run(std::string& message) override;

 private:
  Clock& clock_;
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

// The printer and printer port of an installation tree, as its local devices file names them.
// A headless run never starts a print command: its lines go to a file.
struct LocalDevices {
  std::string printer;  // a command and its words, or "file:PATH"
  std::string parport;  // a ppdev device, or "file:PATH" (the register's state file)
};
inline constexpr const char* kLocalDevicesFile = "SYSTEM/DEVICES.CFG";
// False with a message for a line that cannot be understood (the defaults stand for it).
bool ReadLocalDevices(const std::string& data_dir, bool headless, LocalDevices& out,
                      std::string& error);
std::unique_ptr<Printer> MakePrinter(const std::string& spec, const std::string& data_dir);
std::unique_ptr<ParallelPort> MakeParallelPort(const std::string& spec,
                                               const std::string& data_dir);

// Set by SIGTERM, SIGINT and a closed window, or once the program time given to StopAt has
// come: the program ends cleanly at its next chance. Every wait looks at it.
void RequestStop();
bool StopRequested();
void ClearStopRequest();
// The program is to end once `clock` reads `elapsed` (the end time of --exit-after).
void StopAt(Clock& clock, double elapsed);
// That end time; infinity when none is set.
double StopTime();
// Sleeps on the clock in short slices and returns early, false, when the program is to end.
bool SleepUnlessStopped(Clock& clock, double seconds);

}  // namespace kite::platform
