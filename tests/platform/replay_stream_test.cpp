// A replay file larger than what the port reads at a time: every line end form, also split
// between two reads, comments, pauses and a last line without an end reach the program as the
// file's lines, each followed by a carriage return.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/serial.h"

namespace kite::platform {
namespace {

TEST(ReplayPort, LongFileDeliversEveryLineInOrder) {
  // Lines of varied lengths with CR, LF and CR LF ends; the CR of one CR LF falls on the last
  // byte of the first 64 KiB the port reads.
  std::string text, want;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (int i = 0; text.size() < 300000; ++i) {
    if (text.size() < 65535 && text.size() + 80 > 65535) {
      std::string fill(65535 - text.size() - 1, 'F');
      text += "X" + fill + "\r\n";
      want += "X" + fill + "\r";
      continue;
    }
    std::string line = "K" + std::to_string(i) + ">KITE:>" + std::string(i % 70, 'a' + i % 26);
    if (i % 50 == 7) {
      text += "~ a comment\n";
    } else if (i % 97 == 3) {
      text += "\r\n";  // an empty line is a bare carriage return
      want += "\r";
    }
    text += line + ends[i % 3];
    want += line + "\r";
  }
  text += "~wait 5\r\nLAST>KITE:no end";
  want += "LAST>KITE:no end\r";

  auto path = std::filesystem::temp_directory_path() /
              ("kite-replay-stream-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path, std::ios::binary) << text;
  SimClock clock({2026, 1, 1, 0, 0, 0});
  ReplayPort port(clock, path.string());
  port.Open(9600);
  std::string got;
  for (int step = 0; step < 100000 && got.size() < want.size(); ++step) {
    clock.Sleep(1.0);
    got += port.ReadAll();
  }
  std::filesystem::remove(path);
  ASSERT_EQ(got.size(), want.size());
  EXPECT_TRUE(got == want);
}

}  // namespace
}  // namespace kite::platform
