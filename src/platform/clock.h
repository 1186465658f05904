#pragma once
// The PC clock: time of day, date and time texts, and every wait of the program. A wait never
// spins: the real clock sleeps (letting the window answer meanwhile), the simulated clock simply
// moves forward, so tests and replays run instantly and deterministically.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kite::platform {

struct LocalTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
  double second = 0;  // with fraction
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Local broken-down time of the PC clock (after any GPS adjustment).
  virtual LocalTime Now() = 0;
  // Seconds of program time since the clock was made; never goes back, never wraps.
  virtual double Elapsed() = 0;
  // Wait for this many seconds (or until the waiter has something to do sooner, on the real
  // clock). Negative or zero returns at once.
  virtual void Sleep(double seconds) = 0;
  // Waits as Sleep does, and ends early when one of the descriptors becomes readable: the idle
  // wait of the main loop, which sleeps until its next duty or input.
  virtual void SleepUntilInput(double seconds, const std::vector<int>& fds) {
    (void)fds;
    Sleep(seconds);
  }
  // Moves the program's time of day by `seconds` (GPS time sync); the system clock is untouched.
  virtual void Adjust(double seconds) = 0;
  // The time one pass of the main loop takes; a simulated clock moves by it so that a loop that
  // always finds work still advances.
  virtual void Tick() {}

  // Seconds since local midnight, single precision.
  virtual float Timer();
  // "mm-dd-yyyy" and "hh:mm:ss".
  std::string DateText();
  std::string TimeText();
};

// The system clock. The waiter, when set, does the sleeping (the window waits on its events and
// the descriptors it is given, with the time-out); otherwise the thread sleeps on the
// descriptors.
class RealClock : public Clock {
 public:
  // `idle`: the main loop's wait for its next duty or input, which the operator's input ends.
  using Waiter = std::function<void(double seconds, const std::vector<int>& fds, bool idle)>;
  RealClock();
  LocalTime Now() override;
  double Elapsed() override;
  void Sleep(double seconds) override;
  void SleepUntilInput(double seconds, const std::vector<int>& fds) override;
  void Adjust(double seconds) override { offset_ += seconds; }
  void SetWaiter(Waiter waiter) { waiter_ = std::move(waiter); }

 private:
  double start_;
  double offset_ = 0;
  Waiter waiter_;
};

// A clock that starts at a given local time and only moves when the program waits.
class SimClock : public Clock {
 public:
  explicit SimClock(const LocalTime& start);
  LocalTime Now() override;
  // Within the day of the last reading, read straight from the running seconds.
  float Timer() override;
  double Elapsed() override { return elapsed_; }
  void Sleep(double seconds) override {
    if (seconds > 0) elapsed_ += seconds;
  }
  // A real descriptor cannot be waited for in simulated time: it is looked at, and the clock
  // moves on by a short slice at most, so that its device is heard soon in program time.
  void SleepUntilInput(double seconds, const std::vector<int>& fds) override;
  void Adjust(double seconds) override { offset_ += seconds; }
  void Tick() override { elapsed_ += 0.001; }
  // Tests move time without a wait of the program's own.
  void Advance(double seconds) { Sleep(seconds); }

 private:
  long long start_epoch_;  // seconds since 1970 of the start, as if the local zone were UTC
  double start_frac_;
  double elapsed_ = 0;
  double offset_ = 0;
  // The last reading, kept while the clock stands still.
  bool have_last_ = false;
  double last_seconds_ = 0;
  LocalTime last_{};
  long long last_day_start_ = 0;  // seconds since 1970 of the last reading's midnight
};

// The system's time zone (TZ, else the machine's zone) at a local time: its standard offset
// from UTC in hours (west negative) and whether daylight-saving time is in force then.
struct ZoneAt {
  float standard_hours = 0;
  bool daylight = false;
};
ZoneAt SystemZone(const LocalTime& at);
// The longest step of simulated time an idle wait takes while a real device is watched.
inline constexpr double kSimulatedDeviceSlice = 0.02;

// Sleeps until one of the descriptors is readable or `seconds` have passed (a signal ends it
// early too); true when a descriptor is readable.
bool PollReadable(const std::vector<int>& fds, double seconds);

// "YYYY-MM-DDTHH:MM:SS" (seconds optional); false for a malformed text.
bool ParseClockText(const std::string& text, LocalTime& out);

}  // namespace kite::platform
