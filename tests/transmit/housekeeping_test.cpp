// The hourly step: the path filter relaxes, the hourly counts roll over and the traffic list
// gets a time mark.
#include "transmit/housekeeping.h"

#include <gtest/gtest.h>

#include "platform/devices.h"
#include "station/time_stamps.h"

namespace kite {
namespace {

const platform::LocalTime kAt14 = {2026, 12, 22, 14, 0, 0};
const std::string kMark = "TIME * TICK:12-22-2026 14:00:00";

TEST(HourTick, PathFilterRelaxesTowardsThirtyNine) {
  struct Case {
    float before, after;
  } cases[] = {{4, 4}, {20, 20}, {21, 22}, {38, 39}, {39, 39}};
  for (const auto& c : cases) {
    station::World w(platform::HeadlessDevices(kAt14));
    station::RebuildTimeStamps(w);
    w.rx.PathLimit = c.before;
    transmit::HourTick(w);
    EXPECT_EQ(w.rx.PathLimit, c.after) << c.before;
  }
}

TEST(HourTick, TrafficTimeMarks) {
  station::World w(platform::HeadlessDevices(kAt14));
  station::RebuildTimeStamps(w);
  auto& d = w.decode;
  // An empty list: the first mark goes to slot 1.
  transmit::HourTick(w);
  EXPECT_EQ(d.TrafficIndex, 1);
  EXPECT_EQ(d.TrafficTable[1].Trimmed(), kMark);
  // After traffic the mark takes the next slot, and at the end of the ring the first one.
  for (int start : {5, receive::MsgCapacity}) {
    for (int i = 1; i <= receive::MsgCapacity; ++i) d.TrafficTable[i] = "AB1CD>QST  :traffic";
    d.TrafficIndex = start;
    transmit::HourTick(w);
    int slot = start == receive::MsgCapacity ? 1 : start + 1;
    EXPECT_EQ(d.TrafficIndex, slot) << start;
    EXPECT_EQ(d.TrafficTable[slot].Trimmed(), kMark) << start;
    EXPECT_EQ(d.TrafficTable[start].Trimmed(), "AB1CD>QST  :traffic") << start;
  }
  // A mark followed by a mark: the current one is overwritten and the ring does not advance.
  for (int i = 1; i <= receive::MsgCapacity; ++i) d.TrafficTable[i] = "TIME * TICK:old";
  d.TrafficIndex = receive::MsgCapacity;
  transmit::HourTick(w);
  EXPECT_EQ(d.TrafficIndex, receive::MsgCapacity);
  EXPECT_EQ(d.TrafficTable[receive::MsgCapacity].Trimmed(), kMark);
  EXPECT_EQ(d.TrafficTable[1].Trimmed(), "TIME * TICK:old");
}

}  // namespace
}  // namespace kite
