// The real window under a private X server: what it shows, the keys and mouse it passes on,
// closing it, and an idle station's processor use.
#include "platform/window.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/devices.h"
#include "platform/keyboard.h"
#include "support/station_tree.h"
// Xlib last: its macros (None, Status, ...) would clash with the headers above.
#include "platform/desktop.h"

namespace kite::platform {
namespace {

namespace fs = std::filesystem;
using testing::Desktop;
using testing::Picture;

constexpr const char* kTitle = "Kite Station";

// libpng's part of reading a PNG; nothing here changes after setjmp.
bool ReadPngFile(std::FILE* f, Picture* pic) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_alpha(png);
  png_read_update_info(png, info);
  pic->width = static_cast<int>(png_get_image_width(png, info));
  pic->height = static_cast<int>(png_get_image_height(png, info));
  std::vector<png_byte> row(png_get_rowbytes(png, info));
  pic->pixels.resize(static_cast<std::size_t>(pic->width) * pic->height);
  for (int y = 0; y < pic->height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < pic->width; ++x)
      pic->pixels[static_cast<std::size_t>(y) * pic->width + x] =
          static_cast<std::uint32_t>(row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2]);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// A PNG read back as 0xRRGGBB pixels (empty when it cannot be read).
Picture ReadPng(const std::string& path) {
  Picture pic;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return pic;
  bool ok = ReadPngFile(f, &pic);
  std::fclose(f);
  return ok ? pic : Picture{};
}

// Every pixel that differs between two pictures of one size; -1 when the sizes differ.
long Differences(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  long n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

// A page whose every row tells its number: nine bands of 64 columns hold its bits (white for 1,
// blue for 0); the last band holds all sixteen colours in 4-column stripes, and alternates
// colours every column in its last 8 columns.
void DrawRowPattern(Framebuffer& fb, int shift = 0) {
  for (int y = 0; y < fb.height; ++y)
    for (int x = 0; x < fb.width; ++x) {
      int band = x / 64;
      int colour = band < 9 ? (((y + shift) >> band) & 1 ? 15 : 1) : (x - 576) / 4 % 16;
      if (x >= 632) colour = x % 2 ? 14 : 4;
      fb.at(x, y) = static_cast<std::uint8_t>(colour);
    }
}

// The source row a window row shows, read from its bands; -1 when it is not one.
int RowShown(const Picture& pic, int y, int x0, int band_width) {
  int row = 0;
  for (int band = 0; band < 9; ++band) {
    std::uint32_t c = pic.at(x0 + band * band_width + band_width / 2, y);
    if (c == kPalette[15])
      row |= 1 << band;
    else if (c != kPalette[1])
      return -1;
  }
  return row;
}

// The keys the program takes from the window, in key-script notation, until `n` came or
// `seconds` of real time passed.
std::vector<std::string> KeysTaken(Window& w, std::size_t n, double seconds) {
  std::vector<std::string> got;
  testing::WaitFor(
      [&] {
        w.Wait(0.05);
        for (std::string k; !(k = w.Poll()).empty();) got.push_back(KeyName(k));
        return got.size() >= n;
      },
      seconds);
  return got;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::DesktopToolsInstalled()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    ASSERT_TRUE(desktop_.Start()) << "Xvfb did not start";
    setenv("DISPLAY", desktop_.display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    ClearStopRequest();
  }
  void TearDown() override { ClearStopRequest(); }

  std::unique_ptr<Window> OpenWindow() {
    std::string error;
    auto w = Window::Open(screen_, error);
    EXPECT_TRUE(w) << error;
    if (w) {
      // The server maps the window; let it settle and take the focus.
      w->Wait(0.2);
      desktop_.Xdotool({"windowfocus", "--sync", std::to_string(w->NativeId())});
      w->Wait(0.1);
    }
    return w;
  }

  Desktop desktop_;
  Screen screen_;
};

TEST(FitView, WholeMultiplesOf640x480OrTheLargest43AreaThatFits) {
  struct Case {
    int ww, wh;
    ViewRect want;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},      {1280, 960, {0, 0, 1280, 960}},
      {1300, 1000, {10, 20, 1280, 960}}, {1279, 959, {319, 239, 640, 480}},
      {2000, 960, {360, 0, 1280, 960}},  {400, 300, {0, 0, 400, 300}},
      {400, 480, {0, 90, 400, 300}},     {639, 480, {0, 0, 639, 479}},
  };
  for (const auto& c : cases) {
    ViewRect v = FitView(c.ww, c.wh);
    EXPECT_EQ(v.x, c.want.x) << c.ww << "x" << c.wh;
    EXPECT_EQ(v.y, c.want.y) << c.ww << "x" << c.wh;
    EXPECT_EQ(v.w, c.want.w) << c.ww << "x" << c.wh;
    EXPECT_EQ(v.h, c.want.h) << c.ww << "x" << c.wh;
  }
}

TEST(KeyName, WritesEveryKeyAsTheKeyScriptDoes) {
  // Names read back by the key-script parser give the same keys.
  const std::string script =
      "a<Enter><Esc><Tab><Bksp><Up><Down><Left><Right><Home><End><PgUp><PgDn><Ctrl-PgUp>"
      "<Ctrl-PgDn><F1><F10><Alt-S><Alt-X><Ctrl-N><Ctrl-A>?";
  std::vector<ScriptItem> items;
  std::string error;
  ASSERT_TRUE(ParseKeyScript(script, items, error)) << error;
  std::string names;
  for (const auto& it : items) names += KeyName(it.key);
  EXPECT_EQ(names, script);
}

TEST_F(WindowTest, ShowsTheVisiblePageAsThe43Picture) {
  DrawRowPattern(screen_.page(0));
  DrawRowPattern(screen_.page(1), 100);
  auto w = OpenWindow();
  ASSERT_TRUE(w);
  int ww, wh;
  w->Size(ww, wh);
  ASSERT_EQ(ww, 640);
  ASSERT_EQ(wh, 480);
  fs::path dir = testing::FreshTestDir("window");
  for (int page : {0, 1}) {
    screen_.SetVisualPage(page);
    w->Wait(0.05);  // a wait presents what changed
    ASSERT_TRUE(screen_.WritePng((dir / "four_three.png").string(), true));
    Picture want = ReadPng((dir / "four_three.png").string());
    Picture got = desktop_.Capture(w->NativeId());
    EXPECT_EQ(Differences(got, want), 0) << "page " << page;
  }
  fs::remove_all(dir);
}

// Only the rows that changed are sent to the window: what it shows after text rows, a frame
// and a pixel changed is still the whole picture.
TEST_F(WindowTest, ChangedRowsReachTheWindow) {
  DrawRowPattern(screen_.page(0));
  auto w = OpenWindow();
  ASSERT_TRUE(w);
  w->Wait(0.05);
  fs::path dir = testing::FreshTestDir("window-rows");
  for (int round = 0; round < 3; ++round) {
    screen_.PrintAt(43, 1, " Pos:K1ABC round " + std::to_string(round), 11);
    screen_.PrintAt(1 + round * 7, 30 + round, "changed", 14);
    screen_.Box(0, 42 * 8, 639, 43 * 8 - 1, 10 + round);
    screen_.Pixel(600, 200 + round, 12);
    w->Wait(0.05);
    ASSERT_TRUE(screen_.WritePng((dir / "four_three.png").string(), true));
    Picture want = ReadPng((dir / "four_three.png").string());
    Picture got = desktop_.Capture(w->NativeId());
    EXPECT_EQ(Differences(got, want), 0) << "round " << round;
  }
  fs::remove_all(dir);
}

TEST_F(WindowTest, ALargerWindowKeepsEveryColumnEquallyWideAndEveryRow) {
  DrawRowPattern(screen_.page(0));
  auto w = OpenWindow();
  ASSERT_TRUE(w);
  // Moved to the corner first, so that all of it stays on the server's screen.
  desktop_.Xdotool({"windowmove", "--sync", std::to_string(w->NativeId()), "0", "0"});
  desktop_.Xdotool({"windowsize", "--sync", std::to_string(w->NativeId()), "1300", "1000"});
  w->Wait(0.3);
  Picture pic = desktop_.Capture(w->NativeId());
  ASSERT_EQ(pic.width, 1300);
  ASSERT_EQ(pic.height, 1000);
  // The picture is 1280x960 in the middle; the margins are black.
  for (int y : {0, 19, 980, 999})
    for (int x = 0; x < pic.width; x += 7) ASSERT_EQ(pic.at(x, y), 0u) << x << "," << y;
  for (int y = 20; y < 980; y += 13) {
    EXPECT_EQ(pic.at(9, y), 0u);
    EXPECT_EQ(pic.at(1290, y), 0u);
  }
  // Rows 0..349 come down in order, each two or three window rows tall.
  int expect = 0, run = 0;
  for (int y = 20; y < 980; ++y) {
    int r = RowShown(pic, y, 10, 128);
    ASSERT_GE(r, 0) << "window row " << y;
    if (r == expect) {
      ++run;
      continue;
    }
    ASSERT_EQ(r, expect + 1) << "window row " << y;
    EXPECT_TRUE(run == 2 || run == 3) << "row " << expect << " is " << run << " tall";
    expect = r;
    run = 1;
  }
  EXPECT_EQ(expect, 349);
  // Each source column is exactly two window columns: the colour stripes are 8 wide, the
  // alternating columns 2.
  for (int x = 10 + 2 * 576; x < 10 + 2 * 632; ++x)
    EXPECT_EQ(pic.at(x, 500), kPalette[(x - 10 - 2 * 576) / 8 % 16]) << x;
  for (int x = 10 + 2 * 632; x < 10 + 1280; ++x)
    EXPECT_EQ(pic.at(x, 500), kPalette[(x - 10) / 2 % 2 ? 14 : 4]) << x;
}

TEST_F(WindowTest, KeysBecomeThePcKeys) {
  auto w = OpenWindow();
  ASSERT_TRUE(w);
  // Each desktop key (as xdotool names it) and the PC key the program gets for it.
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"a", "a"},
      {"shift+z", "Z"},
      {"5", "5"},
      {"question", "?"},
      {"Return", "\r"},
      {"Escape", "\x1b"},
      {"Tab", "\t"},
      {"BackSpace", "\b"},
      {"Up", ExtendedKey(scan::kUp)},
      {"Down", ExtendedKey(scan::kDown)},
      {"Left", ExtendedKey(scan::kLeft)},
      {"Right", ExtendedKey(scan::kRight)},
      {"Home", ExtendedKey(scan::kHome)},
      {"End", ExtendedKey(scan::kEnd)},
      {"Prior", ExtendedKey(scan::kPgUp)},
      {"Next", ExtendedKey(scan::kPgDn)},
      {"ctrl+Prior", ExtendedKey(scan::kCtrlPgUp)},
      {"ctrl+Next", ExtendedKey(scan::kCtrlPgDn)},
      {"F1", ExtendedKey(scan::kF1)},
      {"F7", ExtendedKey(scan::kF7)},
      {"F10", ExtendedKey(scan::kF10)},
      {"ctrl+a", "\x01"},
      {"ctrl+n", "\x0e"},
      {"ctrl+z", "\x1a"},
      {"alt+s", ExtendedKey(scan::AltLetter('S'))},
      {"alt+x", ExtendedKey(45)},
      // The keypad without NumLock is the cursor block.
      {"KP_Up", ExtendedKey(scan::kUp)},
      {"KP_Next", ExtendedKey(scan::kPgDn)},
      {"KP_Enter", "\r"},
      // Shifted, they are the digits that move the map cursor a keyboard step.
      {"shift+KP_Up", "8"},
      {"shift+KP_Right", "6"},
      {"shift+Tab", "\t"},
  };
  std::vector<std::string> typed = {"key", "--delay", "10"};
  std::vector<std::string> want;
  for (const auto& [desktop_key, pc_key] : keys) {
    typed.push_back(desktop_key);
    want.push_back(KeyName(pc_key));
  }
  desktop_.Xdotool(typed);
  EXPECT_EQ(KeysTaken(*w, want.size(), 10), want);
}

TEST_F(WindowTest, WithNumLockTheKeypadTypesEachDigitOnceAndShiftedIsTheCursorBlock) {
  auto w = OpenWindow();
  ASSERT_TRUE(w);
  // The keys are named for their unshifted cursor meaning, so that the desktop presses the
  // keypad keys themselves, with no Shift of its own.
  desktop_.Xdotool({"key", "Num_Lock"});
  w->Wait(0.2);
  desktop_.Xdotool({"key", "--delay", "10", "KP_Up", "KP_Left", "shift+KP_Up"});
  const std::vector<std::string> want = {"8", "4", "<Up>"};
  // A digit typed twice would show as a fourth key.
  std::vector<std::string> got = KeysTaken(*w, want.size() + 1, 1);
  desktop_.Xdotool({"key", "Num_Lock"});
  EXPECT_EQ(got, want);
}

TEST_F(WindowTest, TheMouseIsInScreenPixelsAndNoClickIsLost) {
  auto w = OpenWindow();
  ASSERT_TRUE(w);
  WindowMouse mouse(*w);
  EXPECT_TRUE(mouse.Reset());
  const std::string id = std::to_string(w->NativeId());
  desktop_.Xdotool({"mousemove", "--window", id, "320", "240"});
  w->Wait(0.1);
  MouseState m = mouse.Read();
  EXPECT_EQ(m.x, 320);
  EXPECT_EQ(m.y, 175);
  EXPECT_EQ(m.buttons, 0);
  desktop_.Xdotool({"mousemove", "--window", id, "639", "479"});
  desktop_.Xdotool({"click", "1"});  // pressed and released before the program looks
  w->Wait(0.1);
  m = mouse.Read();
  EXPECT_EQ(m.x, 639);
  EXPECT_EQ(m.y, 349);
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(mouse.Read().buttons, 0);  // counted once
  desktop_.Xdotool({"click", "3"});
  w->Wait(0.1);
  EXPECT_EQ(mouse.Read().buttons, 2);
  // Setting the position moves the desktop's pointer over the same screen pixel.
  mouse.SetPosition(100, 50);
  w->Wait(0.1);
  m = mouse.Read();
  EXPECT_EQ(m.x, 100);
  EXPECT_EQ(m.y, 50);
  std::string where = desktop_.Xdotool({"getmouselocation", "--shell"});
  std::string geometry = desktop_.Xdotool({"getwindowgeometry", "--shell", id});
  auto value = [](const std::string& text, const std::string& name) {
    std::size_t p = text.find(name + "=");
    return p == std::string::npos ? -1 : std::atoi(text.c_str() + p + name.size() + 1);
  };
  int px = value(where, "X") - value(geometry, "X"), py = value(where, "Y") - value(geometry, "Y");
  EXPECT_EQ(px * 640 / 640, 100);
  EXPECT_EQ(py * 350 / 480, 50);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheWaitWithAStopRequest) {
  auto w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_FALSE(StopRequested());
  desktop_.Close(w->NativeId());
  auto t0 = std::chrono::steady_clock::now();
  w->Wait(5);
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_TRUE(StopRequested());
  EXPECT_LT(waited, 2.0);
}

// --- the station itself in a window ---

class StationWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::DesktopToolsInstalled()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    ASSERT_TRUE(desktop_.Start()) << "Xvfb did not start";
    dir_ = testing::FreshTestDir("station-window");
    kite::testing::CopyShippedTree(dir_ / "tree");
  }
  void TearDown() override {
    if (pid_ > 0) testing::WaitExit(pid_, 0);
    fs::remove_all(dir_);
  }
  // Starts the station in a window and waits for the window; its id, 0 when it did not come.
  unsigned long StartStation(double exit_after) {
    pid_ = testing::StartProgram(
        {KITE_BINARY, "--data", (dir_ / "tree").string(), "--exit-after",
         std::to_string(exit_after), "--snapshot", (dir_ / "shown.png").string()},
        desktop_.Env({"KITE_KEY_LOG=" + (dir_ / "keys.log").string()}), (dir_ / "out.txt").string(),
        (dir_ / "err.txt").string());
    unsigned long id = 0;
    testing::WaitFor([&] { return (id = desktop_.FindWindow(kTitle)) != 0; }, 20);
    return id;
  }

  Desktop desktop_;
  fs::path dir_;
  pid_t pid_ = -1;
};

TEST_F(StationWindowTest, ShowsTheScreenTakesTheKeysAndEndsWhenClosed) {
  unsigned long id = StartStation(60);
  ASSERT_NE(id, 0u) << testing::ReadAll((dir_ / "err.txt").string());
  desktop_.Xdotool({"windowfocus", "--sync", std::to_string(id)});
  // The station takes the keyboard's state when it gets the focus; typing starts after that,
  // or the Alt of a later key could be taken as held already.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  desktop_.Xdotool({"type", "--delay", "20", "z6"});
  desktop_.Xdotool({"key", "--delay", "20", "Escape", "Right", "alt+z", "F8"});
  const std::string want = "z\n6\n<Esc>\n<Right>\n<Alt-Z>\n<F8>\n";
  testing::WaitFor(
      [&] { return testing::ReadAll((dir_ / "keys.log").string()).size() >= want.size(); }, 10);
  EXPECT_EQ(testing::ReadAll((dir_ / "keys.log").string()), want);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Picture shown = desktop_.Capture(id);
  desktop_.Close(id);
  auto t0 = std::chrono::steady_clock::now();
  int status = testing::WaitExit(pid_, 20);
  pid_ = -1;
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(status, 0) << testing::ReadAll((dir_ / "err.txt").string());
  EXPECT_LT(took, 10.0);
  // What the window showed is the screen the station ended with, stretched to 4:3: row for
  // row, except the few rows the station writes to while it ends (its closing notices and
  // prompts).
  Picture screen = ReadPng((dir_ / "shown.png").string());
  ASSERT_EQ(screen.width, 640);
  ASSERT_EQ(shown.width, 640);
  ASSERT_EQ(shown.height, 480);
  int same_rows = 0;
  for (int y = 0; y < 480; ++y) {
    bool same = true;
    for (int x = 0; x < 640 && same; ++x)
      same = shown.at(x, y) == screen.at(x, y * screen.height / 480);
    same_rows += same;
  }
  EXPECT_GE(same_rows, 480 * 9 / 10);
}

TEST_F(StationWindowTest, AnIdleStationUsesUnderTwoPercentOfACore) {
  unsigned long id = StartStation(20);
  ASSERT_NE(id, 0u) << testing::ReadAll((dir_ / "err.txt").string());
  auto cpu_ticks = [&] {
    std::string stat = testing::ReadAll("/proc/" + std::to_string(pid_) + "/stat");
    std::istringstream in(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
      if (i == 14) utime = std::atol(field.c_str());
      if (i == 15) stime = std::atol(field.c_str());
    }
    return utime + stime;
  };
  // Start-up is over once the window is up; measure the quiet seconds after.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  long before = cpu_ticks();
  auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(10));
  long after = cpu_ticks();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  double share =
      static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / wall;
  std::printf("idle windowed station: %.2f %% of one core\n", share * 100);
#if defined(__SANITIZE_ADDRESS__)
  const double limit = 0.06;  // the sanitizers' bookkeeping is not the station's
#else
  const double limit = 0.02;
#endif
  EXPECT_LT(share, limit);
  desktop_.Close(id);
  EXPECT_EQ(testing::WaitExit(pid_, 20), 0);
  pid_ = -1;
}

TEST_F(StationWindowTest, TheKeysTypedInTheWindowDriveThePages) {
  testing::WriteStationConfig(dir_ / "tree", "N0CALL    @141000z3900.00N/07700.00W-");
  // The stations of the page tests, heard 8 s after the port opens (once the TNC is set up).
  const std::string replay = std::string(KITE_SOURCE_DIR) + "/tests/ui/fixtures/pages_replay.txt";
  auto started = std::chrono::steady_clock::now();
  pid_ = testing::StartProgram(
      {KITE_BINARY, "--data", (dir_ / "tree").string(), "--tnc", "file:" + replay, "--exit-after",
       "60", "--dump-screen", (dir_ / "shown.txt").string()},
      desktop_.Env({"KITE_KEY_LOG=" + (dir_ / "keys.log").string()}), (dir_ / "out.txt").string(),
      (dir_ / "err.txt").string());
  unsigned long id = 0;
  testing::WaitFor([&] { return (id = desktop_.FindWindow(kTitle)) != 0; }, 20);
  ASSERT_NE(id, 0u) << testing::ReadAll((dir_ / "err.txt").string());
  desktop_.Xdotool({"windowfocus", "--sync", std::to_string(id)});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Each page shows its title bars: the outer colour at the corner, the inner one inside.
  struct Page {
    const char* keys;
    int outer, inner;
  };
  for (const Page& page : {Page{"p", 11, 3}, Page{"h", 4, 4}, Page{"d", 6, 6}, Page{"ls", 2, 2}}) {
    SCOPED_TRACE(page.keys);
    desktop_.Xdotool({"type", "--delay", "30", page.keys});
    Picture shown;
    bool came = testing::WaitFor(
        [&] {
          shown = desktop_.Capture(id);
          return shown.width == 640 && shown.at(2, 2) == kPalette[page.outer];
        },
        15);
    ASSERT_TRUE(came);
    EXPECT_EQ(shown.at(300, 8), kPalette[page.inner]);
  }
  // Back on the positions page once the stations have been heard, the marker two lines down and the
  // line menu's T: the station of that line is tracked.
  std::this_thread::sleep_until(started + std::chrono::seconds(10));
  desktop_.Xdotool({"type", "--delay", "30", "p"});
  desktop_.Xdotool({"key", "--delay", "30", "Down", "Down", "Return"});
  desktop_.Xdotool({"type", "--delay", "30", "t"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  desktop_.Close(id);
  EXPECT_EQ(testing::WaitExit(pid_, 20), 0) << testing::ReadAll((dir_ / "err.txt").string());
  pid_ = -1;
  std::string dump = testing::ReadAll((dir_ / "shown.txt").string());
  // The station shown from its line leaves the title row whole.
  EXPECT_NE(dump.find("\n   POSITIONS  (80 yard Pos filter is on)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\nN0AAA    T!"), std::string::npos)
      << dump << testing::ReadAll((dir_ / "keys.log").string());
}

// The way out by key: FILE Quit restores the TNC, asks the backup's name and ends; Escape in
// the FILE menu ends at once.
TEST_F(StationWindowTest, FileQuitAndEscapeEndTheStation) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // xdotool key names after "f"
    bool restores;
  };
  const Case cases[] = {{"Quit", {"q", "Return"}, true}, {"Escape", {"Escape"}, false}};
  testing::WriteStationConfig(dir_ / "tree", "N0CALL    @141000z3900.00N/07700.00W-");
  std::ofstream(dir_ / "replay.txt") << "~wait 600\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "port.log");
    fs::remove(dir_ / "tree" / "BAKS" / "BACKUP.BK");
    pid_ = testing::StartProgram({KITE_BINARY, "--data", (dir_ / "tree").string(), "--tnc",
                                  "file:" + (dir_ / "replay.txt").string(), "--exit-after", "60",
                                  "--port-log", (dir_ / "port.log").string()},
                                 desktop_.Env(), (dir_ / "out.txt").string(),
                                 (dir_ / "err.txt").string());
    unsigned long id = 0;
    testing::WaitFor([&] { return (id = desktop_.FindWindow(kTitle)) != 0; }, 20);
    ASSERT_NE(id, 0u) << testing::ReadAll((dir_ / "err.txt").string());
    desktop_.Xdotool({"windowfocus", "--sync", std::to_string(id)});
    // Once the TNC is set up (its converse command sent), the menu is opened.
    testing::WaitFor(
        [&] {
          return testing::ReadAll((dir_ / "port.log").string()).find(" conv\n") !=
                 std::string::npos;
        },
        20);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop_.Xdotool({"type", "--delay", "50", "f"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<std::string> keys = {"key", "--delay", "200"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    desktop_.Xdotool(keys);
    auto t0 = std::chrono::steady_clock::now();
    int status = testing::WaitExit(pid_, 20);
    pid_ = -1;
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(status, 0) << testing::ReadAll((dir_ / "err.txt").string());
    EXPECT_LT(took, 10.0) << "the station ended by the key, long before its end time";
    std::string sent = testing::ReadAll((dir_ / "port.log").string());
    EXPECT_EQ(sent.find(" B E 30\n") != std::string::npos, c.restores) << sent;
    EXPECT_TRUE(fs::exists(dir_ / "tree" / "BAKS" / "BACKUP.BK"));
  }
}

TEST(StationWithoutDisplay, SaysSoAndEndsWithStatus2) {
  fs::path dir = testing::FreshTestDir("no-display");
  pid_t pid = testing::StartProgram(
      {KITE_BINARY, "--data", (fs::path(KITE_SOURCE_DIR) / "data").string(), "--exit-after", "5"},
      testing::EnvironmentWith({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}), {},
      (dir / "err.txt").string());
  EXPECT_EQ(testing::WaitExit(pid, 20), 2);
  std::string err = testing::ReadAll((dir / "err.txt").string());
  EXPECT_NE(err.find("cannot open a window"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kite::platform
