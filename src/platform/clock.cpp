// The real and the simulated clock: time of day, the date and time texts, and sleeping waits.
#include "platform/clock.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

namespace kite::platform {

namespace {
// Days from the civil date, proleptic Gregorian (1970-01-01 is day 0).
long long DaysFromCivil(int y, int m, int d) {
  // January and February are counted as the last months of the year before, which puts the leap
  // day at the very end of the counted year.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 first to round down to
  // their 400-year era.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from 1 March as 0; 1 February gives (153 * 11 + 2) / 5 = 337.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 moves day 0 to 1970. For 1970-01-01 the era is 4 and the
  // day within it 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the time of day added. Rounding down keeps the fraction
// between 0 and 1 for times before 1970 too.
LocalTime FromEpoch(double t) {
  long long secs = static_cast<long long>(std::floor(t));
  double frac = t - static_cast<double>(secs);
  // Rounds down for negative times as well: -1 gives day -1 with 86399 seconds left, which is
  // 23:59:59 of the day before.
  long long days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
  long long rem = secs - days * 86400;
  // Civil from days.
  long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. Day 1460, a leap day, becomes 1459 and stays
  // in year 3 of the era, where a plain division would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  LocalTime lt;
  // January and February were counted with the year before, so they get their civil year back
  // here.
  lt.year = static_cast<int>(y + (m <= 2));
  lt.month = static_cast<int>(m);
  lt.day = static_cast<int>(d);
  lt.hour = static_cast<int>(rem / 3600);
  lt.minute = static_cast<int>(rem % 3600 / 60);
  lt.second = static_cast<double>(rem % 60) + frac;
  return lt;
}

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

float Clock::Timer() {
  LocalTime t = Now();
  // Falls back to zero at midnight, unlike Elapsed. From 65536 seconds (18:12:16) on, single
  // precision resolves only steps of 1/128 second.
  return static_cast<float>(t.hour * 3600 + t.minute * 60 + t.second);
}

std::string Clock::DateText() {
  LocalTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string Clock::TimeText() {
  LocalTime t = Now();
  char buf[16];
  // The seconds are cut, not rounded, so 59.9 shows as 59 and never as 60.
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, static_cast<int>(t.second));
  return buf;
}

RealClock::RealClock() : start_(MonotonicSeconds()) {}

LocalTime RealClock::Now() {
  using namespace std::chrono;
  // The adjustment is added before the split into date and time, so it carries correctly over
  // minutes, midnight and the year's end.
  double now = duration<double>(system_clock::now().time_since_epoch()).count() + offset_;
  std::time_t whole = static_cast<std::time_t>(std::floor(now));
  std::tm tm{};
  localtime_r(&whole, &tm);
  LocalTime lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec + (now - std::floor(now));
  return lt;
}

// Read from the steady clock and without the offset, so neither Adjust nor a change of the
// system's time moves it.
double RealClock::Elapsed() { return MonotonicSeconds() - start_; }

void RealClock::Sleep(double seconds) {
  if (seconds <= 0) return;
  if (waiter_) {
    // No descriptors and a false idle flag tell the waiter that this is a plain wait, not the main
    // loop's.
    waiter_(seconds, {}, false);
    return;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void RealClock::SleepUntilInput(double seconds, const std::vector<int>& fds) {
  if (seconds <= 0) return;
  if (waiter_) {
    waiter_(seconds, fds, true);
    return;
  }
  PollReadable(fds, seconds);
}

bool PollReadable(const std::vector<int>& fds, double seconds) {
  // Negative descriptors are skipped and at most eight are watched. With none at all, poll simply
  // sleeps for the time-out.
  pollfd p[8];
  nfds_t n = 0;
  for (int fd : fds)
    if (fd >= 0 && n < 8) p[n++] = pollfd{fd, POLLIN, 0};
  // Whole milliseconds, rounded up, so that a wait never ends before its time.
  const double ms = std::ceil(std::max(0.0, seconds) * 1000);
  // Beyond 2e9 milliseconds, about 23 days, the value nears the limit of an int, so the wait gets
  // no time-out at all.
  const int timeout = ms > 2e9 ? -1 : static_cast<int>(ms);
  return ::poll(p, n, timeout) > 0;
}

void SimClock::SleepUntilInput(double seconds, const std::vector<int>& fds) {
  bool watched = false;
  for (int fd : fds) watched = watched || fd >= 0;
  if (!watched) {
    Sleep(seconds);
    return;
  }
  // Input that is already there ends the wait without moving the simulated time.
  if (PollReadable(fds, 0)) return;
  // With a silent device a wait of 5 seconds moves the clock by 0.02 only, so the caller has to
  // come back and wait again.
  Sleep(std::min(seconds, kSimulatedDeviceSlice));
}

SimClock::SimClock(const LocalTime& start) {
  double whole = std::floor(start.second);
  // The whole seconds are kept as an integer and the fraction apart from them, so the start itself
  // loses no precision.
  start_epoch_ = DaysFromCivil(start.year, start.month, start.day) * 86400 + start.hour * 3600 +
                 start.minute * 60 + static_cast<long long>(whole);
  start_frac_ = start.second - whole;
}

LocalTime SimClock::Now() {
  double seconds = static_cast<double>(start_epoch_) + start_frac_ + elapsed_ + offset_;
  // The sum includes the offset, so an Adjust also makes the kept reading stale.
  if (!have_last_ || seconds != last_seconds_) {
    long long secs = static_cast<long long>(std::floor(seconds));
    // Without an earlier reading this means nothing, hence the have_last_ test below. A negative
    // value, after an Adjust back past midnight, leads to the full conversion.
    long long rem = secs - last_day_start_;
    if (have_last_ && rem >= 0 && rem < 86400) {
      // The same day: only the time of day moves on, read as the full reading reads it.
      last_.hour = static_cast<int>(rem / 3600);
      last_.minute = static_cast<int>(rem % 3600 / 60);
      last_.second = static_cast<double>(rem % 60) + (seconds - static_cast<double>(secs));
    } else {
      last_ = FromEpoch(seconds);
      last_day_start_ = (secs >= 0 ? secs / 86400 : (secs - 86399) / 86400) * 86400;
    }
    have_last_ = true;
    last_seconds_ = seconds;
  }
  return last_;
}

float SimClock::Timer() {
  // From the second day after 1970 on, the seconds since midnight subtract exactly from the
  // running seconds: the same value the hours, minutes and seconds of the time of day add to.
  double seconds = static_cast<double>(start_epoch_) + start_frac_ + elapsed_ + offset_;
  // The midnight used here is set by Now. Once the time leaves that day, the fallback calls Now
  // through Clock::Timer, which sets the new midnight for the following calls.
  if (have_last_ && last_day_start_ >= 86400) {
    double of_day = seconds - static_cast<double>(last_day_start_);
    if (of_day >= 0 && of_day < 86400) return static_cast<float>(of_day);
  }
  return Clock::Timer();
}

ZoneAt SystemZone(const LocalTime& at) {
  std::tm t{};
  t.tm_year = at.year - 1900;
  t.tm_mon = at.month - 1;
  t.tm_mday = at.day;
  t.tm_hour = at.hour;
  t.tm_min = at.minute;
  t.tm_isdst = -1;  // the zone's rules decide
  ZoneAt z;
  // When the time cannot be converted, the defaults stand: offset zero and no daylight saving.
  if (std::mktime(&t) == static_cast<std::time_t>(-1)) return z;
  z.daylight = t.tm_isdst > 0;
  // tm_gmtoff includes the daylight hour, which is taken out again: -14400 seconds in summer gives
  // -4 - 1 = -5.
  z.standard_hours = static_cast<float>(t.tm_gmtoff) / 3600.0f - (z.daylight ? 1.0f : 0.0f);
  return z;
}

bool ParseClockText(const std::string& text, LocalTime& out) {
  int y, mo, d, h, mi, s = 0;
  char tail = 0;
  // The last %c is there to catch text behind the seconds: a seventh item means there is some.
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
  if (n < 5 || n == 7) return false;
  // Five items are also read from a text with a dangling ":" or letter after the minutes, so the
  // short form must be exactly 16 characters, as "2024-05-06T07:08" is.
  if (n == 5 && text.size() != 16) return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
      s > 59)
    return false;
  // The result is written only after all tests, so a refused text leaves the caller's value as it
  // was.
  out = LocalTime{y, mo, d, h, mi, static_cast<double>(s)};
  return true;
}

}  // namespace kite::platform
