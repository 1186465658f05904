// Lines of a replay file through the line reader: a line longer than the blocks the port reads
// comes whole, cut into lines of the longest length, and the line after it comes as it stands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/devices.h"
#include "platform/serial.h"
#include "station/world.h"
#include "tnc/line_reader.h"

namespace kite::tnc {
namespace {

TEST(ReplayLines, LongLineAcrossBlocksIsCutAndTheNextFollows) {
  auto path = std::filesystem::temp_directory_path() /
              ("kite-replay-lines-" + std::to_string(::getpid()) + ".txt");
  const std::string longest(200000, 'Y');
  std::ofstream(path, std::ios::binary) << longest << "\r\n\x01\x01"
                                        << "AB>KITE:after\n";
  station::World w(platform::HeadlessDevices({2024, 5, 1, 12, 0, 0}));
  w.dev.tnc = std::make_unique<platform::ReplayPort>(w.clock(), path.string());
  w.dev.tnc->Open(10000000);  // a million characters a second: no line waits for its end
  std::string joined, line;
  while (joined.size() < longest.size()) {
    ReadLine(w, kLineTimeout, line);
    ASSERT_FALSE(line.empty());
    ASSERT_LE(line.size(), kMaxLineBytes);
    joined += line;
  }
  EXPECT_TRUE(joined == longest);
  EXPECT_EQ(ReadLine(w, kLineTimeout), "AB>KITE:after");  // leading control codes stripped
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace kite::tnc
