// A TNC port that streams bytes without a carriage return, faster than a line could carry
// them: the station takes them a line's worth at a time and holds no more.
#include <gtest/gtest.h>

#include <thread>

#include "platform/devices.h"
#include "platform/pty_pair.h"
#include "platform/serial_tty.h"
#include "station/world.h"
#include "tnc/line_reader.h"

namespace kite::receive {
namespace {

TEST(LineFlood, BytesWithoutLineEndsAreCutIntoBoundedLines) {
  testing::PtyPair pty;
  ASSERT_FALSE(pty.slave.empty());
  station::World w(platform::HeadlessDevices({2024, 5, 1, 12, 0, 0}));
  w.dev.tnc = std::make_unique<platform::TtyPort>(w.clock(), pty.slave);
  w.dev.tnc->Open(9600);
  std::string flood(256 * 1024, 'X');
  std::thread feeder([&] { pty.Send(flood + "\r"); });
  std::size_t taken = 0, longest = 0, held = 0;
  for (int i = 0; i < 2000 && taken < flood.size(); ++i) {
    std::string line = tnc::ReadLine(w, tnc::kLineTimeout);
    taken += line.size();
    longest = std::max(longest, line.size());
    held = std::max(held, w.rx.RxBuffer.size());
  }
  feeder.join();
  EXPECT_EQ(taken, flood.size());
  EXPECT_LE(longest, tnc::kMaxLineBytes);
  EXPECT_LT(held, 64u * 1024u);
}

}  // namespace
}  // namespace kite::receive
