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

// A pause's seconds are read from its own line alone, and bytes released by a count of what
// waits come before those released by the read that takes them.
TEST(ReplayPort, PausesReadOnlyTheirLineAndReadsKeepTheOrder) {
  auto path = std::filesystem::temp_directory_path() /
              ("kite-replay-pause-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path, std::ios::binary) << "~wait \r\n5\r\n~wait 2 s\r\nAB\r\n~wait -1\nCD";
  SimClock clock({2026, 1, 1, 0, 0, 0});
  ReplayPort port(clock, path.string());
  port.Open(1200);  // 120 characters a second
  std::string got = "x";
  EXPECT_FALSE(port.ReadInto(got));  // no time, nothing
  clock.Sleep(0.01);                 // one character's time
  EXPECT_EQ(port.Waiting(), 1);      // "5": the empty pause is a comment
  clock.Sleep(0.01);
  EXPECT_TRUE(port.ReadInto(got));
  EXPECT_EQ(got, "x5\r");
  clock.Sleep(1.9);  // the pause of 2 s holds the next line back
  EXPECT_FALSE(port.ReadInto(got));
  clock.Sleep(0.2);
  EXPECT_TRUE(port.ReadInto(got));
  clock.Sleep(1);
  EXPECT_EQ(got + port.ReadAll(), "x5\rAB\rCD\r");  // a pause of no length is a comment
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace kite::platform
