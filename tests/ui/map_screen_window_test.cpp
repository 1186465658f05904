// The map screen and the pages in a real window under a private X server, driven with xdotool
// as an operator drives them: a page while stations are heard, the cursor after redraws, a
// click on a positions line, and the key question's "_".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/desktop.h"
#include "platform/screen.h"
#include "support/station_run.h"

namespace kite::testing {
namespace {

namespace fs = std::filesystem;
using platform::kPalette;

constexpr const char* kTitle = "Kite Station";

// The window shows the 640x350 screen at 640x480: window row y shows screen row y * 350 / 480.
int WindowRow(int screen_y) { return (screen_y * 480 + 479) / 350; }

class MapScreenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DesktopToolsInstalled()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    ASSERT_TRUE(desktop_.Start()) << "Xvfb did not start";
    dir_ = FreshTestDir("map-screen-window");
    CopyShippedTree(dir_ / "tree");
    std::ofstream(dir_ / "quiet.txt") << "~ a port that hears nothing\n";
  }
  void TearDown() override {
    if (pid_ > 0) WaitExit(pid_, 0);
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // Starts the configured station in a window on a replay; false when the window did not come.
  bool Start(const std::string& own, const std::string& replay) {
    WriteStationConfig(dir_ / "tree", own);
    started_ = std::chrono::steady_clock::now();
    pid_ = StartProgram({KITE_BINARY, "--data", (dir_ / "tree").string(), "--tnc", "file:" + replay,
                         "--exit-after", "60", "--dump-screen", (dir_ / "shown.txt").string()},
                        desktop_.Env(), (dir_ / "out.txt").string(), (dir_ / "err.txt").string());
    WaitFor([&] { return (id_ = desktop_.FindWindow(kTitle)) != 0; }, 20);
    if (id_ == 0) return false;
    desktop_.Xdotool({"windowfocus", "--sync", std::to_string(id_)});
    // The station takes the keyboard's state when it gets the focus; typing starts after that.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return true;
  }
  void Type(const std::string& text) { desktop_.Xdotool({"type", "--delay", "30", text}); }
  void SleepUntil(double seconds) {
    std::this_thread::sleep_until(started_ + std::chrono::duration<double>(seconds));
  }
  Picture Shown() { return desktop_.Capture(id_); }
  // Closes the window and waits for the station to end; the text rows it ended on.
  std::string CloseAndDump() {
    desktop_.Close(id_);
    EXPECT_EQ(WaitExit(pid_, 20), 0) << ReadAll((dir_ / "err.txt").string());
    pid_ = -1;
    return ReadAll((dir_ / "shown.txt").string());
  }
  int Count(const Picture& p, int x1, int y1, int x2, int y2, std::uint32_t rgb) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += p.at(x, y) == rgb;
    return n;
  }

  Desktop desktop_;
  fs::path dir_;
  pid_t pid_ = -1;
  unsigned long id_ = 0;
  std::chrono::steady_clock::time_point started_;
};

const char* const kOwn = "N0CALL    @141000z3900.00N/07700.00W-";

TEST_F(MapScreenWindow, ThePositionsPageStaysWholeWhileStationsAreHeard) {
  ASSERT_TRUE(Start(kOwn, PagesReplay())) << ReadAll((dir_ / "err.txt").string());
  Type("p");  // before the stations are heard, 8 s after the port opened
  SleepUntil(14);
  Picture shown = Shown();
  ASSERT_EQ(shown.width, 640);
  ASSERT_EQ(shown.height, 480);
  // Below the page's few lines, down to its legend, the page is black: no symbol, label or
  // circle of a station heard meanwhile.
  EXPECT_EQ(Count(shown, 0, WindowRow(14 * 8), 639, WindowRow(38 * 8), kPalette[0]),
            640 * (WindowRow(38 * 8) - WindowRow(14 * 8) + 1));
  std::string dump = CloseAndDump();
  EXPECT_NE(dump.find("   POSITIONS  (80 yard Pos filter is on)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("z3905.00N/07710.00W-Home station"), std::string::npos) << dump;
}

TEST_F(MapScreenWindow, TheCursorStaysOnTheCentreThroughRedraws) {
  // The own station a degree away and no traffic: nothing stands at the centre.
  ASSERT_TRUE(Start("N0CALL    @141000z3800.00N/07600.00W-", (dir_ / "quiet.txt").string()))
      << ReadAll((dir_ / "err.txt").string());
  SleepUntil(9);  // the TNC has been set up
  Type("mfa");    // the map's lines off (a redraw: only the range rings), then a second redraw
  Type(" ");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  Picture shown = Shown();
  ASSERT_EQ(shown.width, 640);
  // The cursor's circle (radius 4, colour 14) above and below the bearing line through the
  // centre (320, 175): screen rows 172-173 and 177-178.
  int top = Count(shown, 315, WindowRow(172), 325, WindowRow(174) - 1, kPalette[14]);
  int bottom = Count(shown, 315, WindowRow(177), 325, WindowRow(179) - 1, kPalette[14]);
  EXPECT_GE(top, 4);
  EXPECT_GE(bottom, 4);
  CloseAndDump();
}

TEST_F(MapScreenWindow, AClickOnAPositionsLineIsTheLineTheMenuActsOn) {
  ASSERT_TRUE(Start(kOwn, PagesReplay())) << ReadAll((dir_ / "err.txt").string());
  SleepUntil(12);  // the stations have been heard
  Type("p");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Row 8 is the third line (N0BBB): the middle of its cell is screen row 59.
  desktop_.Xdotool({"mousemove", "--window", std::to_string(id_), "100", "82"});
  desktop_.Xdotool({"click", "1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Type("s");  // Special, in the line menu the click opened
  Type("p");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string dump = CloseAndDump();
  EXPECT_NE(dump.find("\nN0BBB    S="), std::string::npos) << dump;
  EXPECT_NE(dump.find("\nN0AAA     !"), std::string::npos) << dump;
}

TEST_F(MapScreenWindow, TheKeyQuestionShowsItsUnderscore) {
  ASSERT_TRUE(Start(kOwn, (dir_ / "quiet.txt").string())) << ReadAll((dir_ / "err.txt").string());
  SleepUntil(9);  // the TNC has been set up
  Type("l");      // the LIST menu waits for its letter
  const std::string question = " LIST:  DX,  Log,  OrbitTLM,  Resources,  Status,  Telemetry ? _";
  const int x0 = (static_cast<int>(question.size()) - 1) * 8;
  // A white line across the "_" cell in the last text row (screen rows 336-343).
  auto underscore = [&] {
    Picture shown = Shown();
    if (shown.width != 640 || shown.height != 480) return false;
    for (int y = WindowRow(336); y < WindowRow(344); ++y)
      if (Count(shown, x0, y, x0 + 7, y, kPalette[15]) == 8) return true;
    return false;
  };
  EXPECT_TRUE(WaitFor(underscore, 10));
  Type(" ");
  CloseAndDump();
}

}  // namespace
}  // namespace kite::testing
