// The simulated clock, keystroke scripts and replay files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/kite_error.h"
#include "platform/serial.h"

namespace kite::platform {
namespace {

// Runs a simulated clock and the two input sources timed by it, a scripted keyboard and a replayed
// serial line, with no real waiting. The clock has two readings: the time of day, moved by Sleep
// and Adjust, and the elapsed program time, moved here by Sleep alone. Keyboard and port hold the
// clock and let go of their input as it advances, so each expected reading depends on the sleeps
// before it.
TEST(SimClock, TimeOfDayDateAndMidnight) {
  SimClock c({2026, 2, 28, 23, 59, 59});
  EXPECT_FLOAT_EQ(c.Timer(), 86399);
  EXPECT_EQ(c.DateText(), "02-28-2026");
  EXPECT_EQ(c.TimeText(), "23:59:59");
  c.Sleep(1.5);
  EXPECT_EQ(c.DateText(), "03-01-2026");
  EXPECT_NEAR(c.Timer(), 0.5, 1e-3);
  EXPECT_DOUBLE_EQ(c.Elapsed(), 1.5);
  c.Sleep(-3);  // a negative wait returns at once
  EXPECT_DOUBLE_EQ(c.Elapsed(), 1.5);
  c.Adjust(60);  // GPS time sync moves the time of day, not the program time
  // The sleep left the clock at 00:00:00.5, so a minute more is 00:01:00.5, and the text drops the
  // fraction.
  EXPECT_EQ(c.TimeText(), "00:01:00");
  EXPECT_DOUBLE_EQ(c.Elapsed(), 1.5);
}

TEST(SimClock, ParsesTheClockOption) {
  LocalTime t;
  EXPECT_TRUE(ParseClockText("2026-12-22T12:00:00", t));
  EXPECT_EQ(t.hour, 12);
  EXPECT_TRUE(ParseClockText("2026-12-22T12:00", t));
  for (const char* bad : {"", "2026-13-01T00:00:00", "2026-12-22 12:00:00", "noon",
                          "2026-12-22T25:00:00", "2026-12-22T12:00:00x"})
    EXPECT_FALSE(ParseClockText(bad, t)) << bad;
}

TEST(KeyScript, TokensBecomePcKeyCodes) {
  std::vector<ScriptItem> items;
  std::string error;
  // The last "<" has no closing ">", so it counts as a plain key.
  ASSERT_TRUE(ParseKeyScript("a<Enter><Esc><Tab><Bksp><Up><Ctrl-PgDn><F10><Alt-S><Ctrl-N><x", items,
                             error));
  std::vector<std::string> keys;
  for (auto& i : items) keys.push_back(i.key);
  std::vector<std::string> expected = {"a",
                                       "\r",
                                       "\x1b",
                                       "\t",
                                       "\b",
                                       ExtendedKey(scan::kUp),
                                       ExtendedKey(scan::kCtrlPgDn),
                                       ExtendedKey(scan::kF10),
                                       ExtendedKey(31),
                                       "\x0e",
                                       "<",
                                       "x"};
  EXPECT_EQ(keys, expected);
  EXPECT_FALSE(ParseKeyScript("<wait soon>", items, error));
  EXPECT_NE(error.find("wait"), std::string::npos);
}

TEST(KeyScript, WaitsHoldKeysBackInProgramTime) {
  SimClock c({2026, 12, 22, 12, 0, 0});
  ScriptKeyboard k(c, "A<wait 2>B");
  EXPECT_EQ(k.Poll(), "A");
  EXPECT_EQ(k.Poll(), "");
  // The wait lasts 2 s: B is still held at 1.9 s and comes out at 2.1 s.
  c.Sleep(1.9);
  EXPECT_EQ(k.Poll(), "");
  c.Sleep(0.2);
  EXPECT_EQ(k.Poll(), "B");
  EXPECT_TRUE(k.Finished());
}

class ReplayTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    // Process id and test name keep tests running side by side from sharing a file.
    path_ = std::filesystem::temp_directory_path() /
            ("kite_replay_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The unnamed stream closes at the end of this statement, so the text is on disk before a port
    // opens it.
    std::ofstream(path_, std::ios::binary) << text;
    return path_.string();
  }
  void TearDown() override { std::filesystem::remove(path_); }
  std::filesystem::path path_;
};

TEST_F(ReplayTest, DeliversAtTheLineSpeedWithWaitsAndComments) {
  SimClock c({2026, 12, 22, 12, 0, 0});
  ReplayPort p(c, Write("~ a comment\r\nAB>CD:hi\n~wait 5\r\nEF>GH:there"));
  EXPECT_EQ(p.Waiting(), 0);  // nothing before the port is opened
  p.Open(1200);               // 120 characters a second
  EXPECT_EQ(p.Waiting(), 0);
  c.Sleep(0.05);  // 6 characters' time
  EXPECT_EQ(p.ReadAll(), "AB>CD:");
  c.Sleep(1);
  EXPECT_EQ(p.ReadAll(), "hi\r");  // each line ends with a carriage return
  c.Sleep(3.9);                    // the pause runs from the end of the line before it (at 0.075 s)
  // The clock is at 4.95 s, and the pause ends at 5.075 s.
  EXPECT_EQ(p.Waiting(), 0);
  c.Sleep(1);
  // These 12 characters take 0.1 s, so they are all in by 5.175 s; the clock is at 5.95 s.
  EXPECT_EQ(p.ReadAll(), "EF>GH:there\r");
  c.Sleep(100);
  EXPECT_EQ(p.Waiting(), 0);
  p.Write("K\r");
  EXPECT_EQ(p.written(), "K\r");
}

TEST_F(ReplayTest, MissingFileIsClass53) {
  SimClock c({2026, 12, 22, 12, 0, 0});
  ReplayPort p(c, "/nonexistent/kite/replay.txt");
  try {
    p.Open(9600);
    FAIL() << "opened a missing file";
  } catch (const KiteError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  // FAIL returns from the test, so this is reached only after Open has thrown.
  EXPECT_THROW(p.Write("x"), KiteError);
}

}  // namespace
}  // namespace kite::platform
