// Pictures of the screen taken while the station runs, through the real program: a key script's
// named dumps, which show an open question, and the PrintScreen key, headless and in a window.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/screen.h"
#include "support/process.h"

namespace kite::app {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) { return testing::ReadAll(p.string()); }

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// A configured copy of the shipped tree and a TNC port that stays silent.
struct Station {
  fs::path dir, tree, silent;
  explicit Station(const std::string& what) {
    dir = testing::FreshTestDir(what);
    tree = dir / "tree";
    testing::CopyShippedTree(tree);
    fs::copy_file(tree / "demo" / "CFIG860.KIT", tree / "CFIG860.KIT");
    silent = dir / "silent.txt";
    WriteFile(silent, "");
  }
  ~Station() { fs::remove_all(dir); }
  // A headless run on the simulated clock typing `keys`, with the options after them.
  int Run(const std::string& keys, std::vector<std::string> more) const {
    WriteFile(dir / "keys.txt", keys);
    std::vector<std::string> argv = {KITE_BINARY, "--headless",
                                     "--data",    tree.string(),
                                     "--tnc",     "file:" + silent.string(),
                                     "--clock",   "2026-12-22T12:00:00",
                                     "--keys",    (dir / "keys.txt").string()};
    argv.insert(argv.end(), more.begin(), more.end());
    return testing::WaitExit(
        testing::StartProgram(argv, testing::EnvironmentWith({}), {}, (dir / "err.txt").string()),
        60);
  }
};

// Row `row` (1-based) of a text dump.
std::string DumpRow(const std::string& dump, int row) {
  std::istringstream in(dump);
  std::string line;
  for (int r = 1; r <= row && std::getline(in, line); ++r)
    if (r == row) return line;
  return {};
}

// The palette colours of the pixel rows y0..y1 of a PNG, and its size.
std::set<int> BandColours(const fs::path& file, int y0, int y1, int& width, int& height) {
  std::set<int> colours;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.string().c_str())) return colours;
  img.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return colours;
  width = static_cast<int>(img.width);
  height = static_cast<int>(img.height);
  for (int y = y0; y <= y1 && y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      std::uint32_t c = (p[0] << 16) | (p[1] << 8) | p[2];
      for (int k = 0; k < 16; ++k)
        if (platform::kPalette[k] == c) colours.insert(k);
    }
  return colours;
}

constexpr const char* kViewQuestion = " View PATHS or DATA ? _";

TEST(ScreenCapture, AScriptDumpShowsTheOpenQuestionBesideTheEndingFiles) {
  Station s("capture-dump");
  fs::create_directories(s.dir / "pictures");
  fs::create_directories(s.dir / "texts");
  // V asks its question; the dump is taken while it waits for the answer.
  ASSERT_EQ(s.Run("V<dump question>P<wait 1><dump page>",
                  {"--exit-after", "5", "--snapshot", (s.dir / "pictures" / "end.png").string(),
                   "--dump-screen", (s.dir / "texts" / "end.txt").string()}),
            0)
      << Read(s.dir / "err.txt");
  std::string question = Read(s.dir / "texts" / "question.txt");
  EXPECT_EQ(DumpRow(question, 43).rfind(kViewQuestion, 0), 0u) << question;
  // The picture shows the question's frame (colour 14) on the prompt row, rows 337 to 344.
  int w = 0, h = 0;
  std::set<int> band = BandColours(s.dir / "pictures" / "question.png", 336, 344, w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 350);
  EXPECT_EQ(band.count(14), 1u);
  // The answer opened the VIEW page, which the second dump shows; the question is gone by
  // the end.
  EXPECT_NE(Read(s.dir / "texts" / "page.txt").find("VIEW BUFFER"), std::string::npos);
  EXPECT_TRUE(fs::exists(s.dir / "pictures" / "page.png"));
  EXPECT_EQ(Read(s.dir / "texts" / "end.txt").find("View PATHS"), std::string::npos);
}

TEST(ScreenCapture, WithOnlyATextDumpBothFilesGoBesideIt) {
  Station s("capture-beside");
  fs::create_directories(s.dir / "out");
  ASSERT_EQ(s.Run("V<dump asked><Esc>",
                  {"--exit-after", "5", "--dump-screen", (s.dir / "out" / "end.txt").string()}),
            0);
  EXPECT_EQ(DumpRow(Read(s.dir / "out" / "asked.txt"), 43).rfind(kViewQuestion, 0), 0u);
  EXPECT_TRUE(fs::exists(s.dir / "out" / "asked.png"));
}

TEST(ScreenCapture, ABadDumpNameIsRefusedAtTheStart) {
  Station s("capture-bad");
  for (const char* bad : {"<dump ../up>", "<dump .hidden>", "<dump a/b>"}) {
    EXPECT_EQ(s.Run(bad, {"--exit-after", "1"}), 2) << bad;
    EXPECT_NE(Read(s.dir / "err.txt").find("bad dump name"), std::string::npos) << bad;
  }
}

TEST(ScreenCapture, PrintScreenSavesNumberedFilesInTheTreeWithANotice) {
  Station s("capture-prtsc");
  ASSERT_EQ(s.Run("V<PrtSc>P<wait 1><PrtSc>",
                  {"--exit-after", "5", "--dump-screen", (s.dir / "end.txt").string()}),
            0)
      << Read(s.dir / "err.txt");
  fs::path screens = s.tree / "SCREENS";
  // The first press caught the question, the second the VIEW page it opened.
  std::string first = Read(screens / "SCRN0001.TXT");
  EXPECT_EQ(DumpRow(first, 43).rfind(kViewQuestion, 0), 0u) << first;
  EXPECT_NE(Read(screens / "SCRN0002.TXT").find("VIEW BUFFER"), std::string::npos);
  int w = 0, h = 0;
  EXPECT_FALSE(BandColours(screens / "SCRN0001.PNG", 336, 344, w, h).empty());
  EXPECT_EQ(w, 640);
  EXPECT_TRUE(fs::exists(screens / "SCRN0002.PNG"));
  // The notice of the last one stands in the top line, over what was saved.
  EXPECT_EQ(DumpRow(Read(s.dir / "end.txt"), 1).substr(11, 40),
            "Screen saved: SCREENS\\SCRN0002.PNG, .TXT");
}

TEST(ScreenCapture, ThePrintScreenKeyOfTheWindowSavesTheScreenAndItsQuestion) {
  if (!testing::DesktopToolsInstalled()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  testing::Desktop desktop;
  ASSERT_TRUE(desktop.Start()) << "Xvfb did not start";
  Station s("capture-window");
  // The script opens the question and leaves it waiting for the operator.
  WriteFile(s.dir / "keys.txt", "<wait 2>V");
  pid_t pid = testing::StartProgram(
      {KITE_BINARY, "--data", s.tree.string(), "--tnc", "file:" + s.silent.string(), "--keys",
       (s.dir / "keys.txt").string(), "--exit-after", "30"},
      desktop.Env(), {}, (s.dir / "err.txt").string());
  ASSERT_GT(pid, 0);
  unsigned long window = 0;
  ASSERT_TRUE(
      testing::WaitFor([&] { return (window = desktop.FindWindow("Kite Station")) != 0; }, 20));
  desktop.Xdotool({"windowfocus", "--sync", std::to_string(window)});
  // Pressed until a picture shows the question open (a press before it opened saves the map).
  fs::path screens = s.tree / "SCREENS";
  auto question_saved = [&] {
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(screens, ec))
      if (f.path().extension() == ".TXT" &&
          DumpRow(Read(f.path()), 43).rfind(kViewQuestion, 0) == 0) {
        fs::path png = f.path();
        return fs::exists(png.replace_extension(".PNG"));
      }
    return false;
  };
  ASSERT_TRUE(testing::WaitFor(
      [&] {
        desktop.Xdotool({"key", "--window", std::to_string(window), "Print"});
        return testing::WaitFor(question_saved, 0.5);
      },
      6));
  kill(pid, SIGTERM);
  EXPECT_EQ(testing::WaitExit(pid, 30), 0) << Read(s.dir / "err.txt");
}

}  // namespace
}  // namespace kite::app
