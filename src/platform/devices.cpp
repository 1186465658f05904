// The devices of a headless run, the random numbers and the stop request.
#include "platform/devices.h"

#include <csignal>
#include <limits>

namespace kite::platform {

double Random::Next() {
  // A 24-bit linear congruential generator, as the PC's BASIC had.
  state_ = (state_ * 16598013u + 12820163u) & 0xFFFFFFu;
  return static_cast<double>(state_) / 16777216.0;
}

void Random::Reseed(double value) {
  float f = static_cast<float>(value);
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof f);
  __builtin_memcpy(&bits, &f, sizeof bits);
  state_ = ((bits ^ (bits >> 16)) << 8 | (state_ & 0xFF)) & 0xFFFFFFu;
}

Devices HeadlessDevices(const LocalTime& start) {
  Devices d;
  auto clock = std::make_unique<SimClock>(start);
  Clock& c = *clock;
  d.clock = std::move(clock);
  d.screen = std::make_unique<Screen>();
  d.keyboard = std::make_unique<ScriptKeyboard>(c, "");
  d.mouse = std::make_unique<NoMouse>();
  d.speaker = std::make_unique<RecordingSpeaker>(c);
  d.random = std::make_unique<Random>();
  d.tnc = std::make_unique<NullPort>("COM1:");
  d.aux = std::make_unique<NullPort>("COM2:");
  d.printer = std::make_unique<RecordingPrinter>();
  d.parallel = std::make_unique<StateParallelPort>();
  d.shell = std::make_unique<NoShell>();
  return d;
}

namespace {
volatile std::sig_atomic_t g_stop = 0;
// The end time of the run, on the program's own clock.
Clock* g_end_clock = nullptr;
double g_end_time = 0;
// A stop is noticed within this much program time in every wait.
constexpr double kStopSlice = 0.1;
}  // namespace

void RequestStop() { g_stop = 1; }

bool StopRequested() {
  if (g_stop != 0) return true;
  if (g_end_clock && g_end_clock->Elapsed() >= g_end_time) g_stop = 1;
  return g_stop != 0;
}

void ClearStopRequest() {
  g_stop = 0;
  g_end_clock = nullptr;
}

void StopAt(Clock& clock, double elapsed) {
  g_end_clock = &clock;
  g_end_time = elapsed;
}

double StopTime() { return g_end_clock ? g_end_time : std::numeric_limits<double>::infinity(); }

bool SleepUnlessStopped(Clock& clock, double seconds) {
  double until = clock.Elapsed() + seconds;
  for (;;) {
    if (StopRequested()) return false;
    double left = until - clock.Elapsed();
    if (left <= 0) return true;
    clock.Sleep(left < kStopSlice ? left : kStopSlice);
  }
}

}  // namespace kite::platform
