// A replay of a few thousand mixed monitor lines, run whole and headless: the backup, the log
// directories, the screen's text rows and its picture come out exactly as the committed ones.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/process.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = KITE_SOURCE_DIR "/tests/app/fixtures";

std::vector<unsigned char> PngPixels(const std::string& file, int& w, int& h) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  std::vector<unsigned char> rgb;
  if (!png_image_begin_read_from_file(&img, file.c_str())) return rgb;
  img.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
  w = static_cast<int>(img.width);
  h = static_cast<int>(img.height);
  return rgb;
}

// The files a run left in the directories it writes to, as paths relative to the tree.
std::set<std::string> WrittenFiles(const fs::path& tree) {
  std::set<std::string> files;
  for (const char* dir : {"BAKS", "LOGS", "HSTS", "POS"}) {
    if (!fs::exists(tree / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(tree / dir))
      if (e.is_regular_file() && e.path().filename() != ".keep") {
        std::string rel = fs::relative(e.path(), tree).string();
        // The shipped overlay files are the tree's own, not written by the run.
        if (fs::exists(fs::path(KITE_SOURCE_DIR) / "data" / rel)) continue;
        files.insert(rel);
      }
  }
  return files;
}

TEST(ReplayOutput, MixedReplayLeavesTheSameFilesAndScreen) {
  fs::path dir = kite::testing::FreshTestDir("replay-output");
  fs::path tree = dir / "tree";
  kite::testing::CopyShippedTree(tree);
  std::string dump = (dir / "screen.txt").string(), png = (dir / "screen.png").string();
  // The first run offers the system clock's zone: the run keeps the eastern zone's winter time.
  pid_t pid = kite::testing::StartProgram(
      {KITE_BINARY, "--headless", "--data", tree.string(), "--clock", "2026-01-01T00:00:00",
       "--tnc", "file:" + kFixtures + "/mixed_replay.txt", "--exit-after", "600", "--dump-screen",
       dump, "--snapshot", png},
      kite::testing::EnvironmentWith({"TZ=EST5EDT,M3.2.0,M11.1.0"}));
  ASSERT_EQ(kite::testing::WaitExit(pid, 60), 0);

  fs::path expected = kFixtures + "/mixed_expected";
  std::set<std::string> want;
  for (const auto& e : fs::recursive_directory_iterator(expected))
    if (e.is_regular_file() && e.path().parent_path() != expected)
      want.insert(fs::relative(e.path(), expected).string());
  EXPECT_EQ(WrittenFiles(tree), want);
  for (const auto& f : want)
    EXPECT_EQ(kite::testing::ReadAll((tree / f).string()),
              kite::testing::ReadAll((expected / f).string()))
        << f;

  EXPECT_EQ(kite::testing::ReadAll(dump),
            kite::testing::ReadAll((expected / "screen.txt").string()));
  int w = 0, h = 0, ew = 0, eh = 0;
  auto got = PngPixels(png, w, h);
  auto exp = PngPixels((expected / "screen.png").string(), ew, eh);
  ASSERT_FALSE(exp.empty());
  EXPECT_EQ(w, ew);
  EXPECT_EQ(h, eh);
  EXPECT_TRUE(got == exp) << "the picture differs";
  fs::remove_all(dir);
}

}  // namespace
