// The simulated clock's quick time of day against the reading through the calendar fields, over
// waits of every size, midnights, fractional starts and time syncs either way.
#include <gtest/gtest.h>

#include <random>

#include "platform/clock.h"

namespace kite::platform {
namespace {

TEST(SimClock, QuickTimerMatchesTheCalendarReading) {
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> small(0, 0.05), large(0, 5000), shift(-90000, 90000);
  const LocalTime starts[] = {{2026, 1, 1, 0, 0, 0},
                              {2026, 2, 28, 23, 59, 59.75},
                              {2024, 12, 31, 23, 0, 0.1},
                              {1970, 1, 2, 0, 0, 1},
                              {2099, 6, 30, 12, 34, 56.5}};
  for (const LocalTime& start : starts) {
    SimClock c(start);
    for (int i = 0; i < 20000; ++i) {
      switch (rng() % 8) {
        case 0:
          c.Sleep(large(rng));
          break;
        case 1:
          c.Adjust(shift(rng));
          break;
        case 2:
          c.Now();
          break;
        default:
          c.Sleep(small(rng));
          break;
      }
      float quick = c.Timer();
      ASSERT_EQ(quick, c.Clock::Timer()) << "start " << start.year << " step " << i;
      ASSERT_EQ(c.Timer(), quick);
    }
  }
}

}  // namespace
}  // namespace kite::platform
