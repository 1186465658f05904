// The memory figures of the main help screen, against what the kernel says of this process.
#include "platform/memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace kite::platform {
namespace {

TEST(Memory, ResidentMemoryGrowsWithWhatTheProgramTouches) {
  long before = ResidentKilobytes();
  ASSERT_GT(before, 0);
  constexpr std::size_t kBlock = 64u << 20;
  std::unique_ptr<char[]> block(new char[kBlock]);
  std::memset(block.get(), 1, kBlock);
  long after = ResidentKilobytes();
  EXPECT_GE(after - before, 60L << 10) << before << " -> " << after;
  EXPECT_EQ(block[kBlock - 1], 1);
}

TEST(Memory, AvailableMemoryIsSomeButNotMoreThanTheMachineHas) {
  long available = AvailableKilobytes();
  EXPECT_GT(available, 0);
  long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  EXPECT_LE(available, pages / 1024 * size);
}

}  // namespace
}  // namespace kite::platform
