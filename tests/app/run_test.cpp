// The program run whole, headless: the command line, a simulated-clock run with its screen
// files, and the clean endings.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() /
           ("kite_run_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  // A copy of the shipped installation tree: a run writes its backup there, never into the
  // checkout.
  std::string Tree() const {
    fs::path tree = path / "tree";
    if (!fs::exists(tree)) kite::testing::CopyShippedTree(tree);
    return tree.string();
  }
};

// Decodes a PNG with libpng: width, height and the RGB of one pixel.
bool ReadPng(const std::string& file, int& w, int& h, std::vector<unsigned char>& rgb) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return false;
  w = static_cast<int>(img.width);
  h = static_cast<int>(img.height);
  return true;
}

TEST(Run, SimulatedRunWritesSnapshotAndTextDumpQuickly) {
  TempDir t;
  auto start = std::chrono::steady_clock::now();
  int rc = kite::testing::Run({KITE_BINARY, "--headless", "--data", t.Tree(), "--clock",
                               "2026-12-22T12:00:00", "--exit-after", "30", "--snapshot",
                               t / "s.png", "--dump-screen", t / "s.txt"});
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(rc, 0);
  EXPECT_LT(wall, 1.0);  // thirty seconds of program time in well under a second

  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  ASSERT_TRUE(ReadPng(t / "s.png", w, h, rgb));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 350);

  std::istringstream dump(kite::testing::ReadAll(t / "s.txt"));
  std::string line;
  int rows = 0;
  while (std::getline(dump, line)) {
    ++rows;
    // 80 cells a row; PC characters outside ASCII are written as UTF-8.
    int cells = 0;
    for (unsigned char c : line)
      if ((c & 0xC0) != 0x80) ++cells;
    EXPECT_EQ(cells, 80) << "row " << rows;
  }
  EXPECT_EQ(rows, 43);
}

TEST(Run, CommandLineErrorsAndHelp) {
  EXPECT_EQ(kite::testing::Run({KITE_BINARY, "--help"}), 0);
  EXPECT_EQ(kite::testing::Run({KITE_BINARY, "--bogus"}), 2);
  EXPECT_EQ(kite::testing::Run({KITE_BINARY, "--headless", "--clock", "noon"}), 2);
  EXPECT_EQ(kite::testing::Run({KITE_BINARY, "--headless", "--exit-after", "-1"}), 2);
  EXPECT_EQ(kite::testing::Run({KITE_BINARY, "--headless", "--keys", "/nonexistent/keys"}), 2);
}

TEST(Run, SignalsEndARealClockRunCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    TempDir t;
    kite::testing::Child c = kite::testing::Spawn(
        {KITE_BINARY, "--headless", "--data", t.Tree(), "--dump-screen", t / "s.txt"});
    ASSERT_GT(c.pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(c.pid, sig);
    EXPECT_EQ(c.Wait(5), 0) << "signal " << sig;
    EXPECT_TRUE(fs::exists(t / "s.txt"));  // the ending wrote what was asked
  }
}

}  // namespace
