// Snapshots read back with libpng: exact palette colours, the 640x350 page and its 4:3 form.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kite::platform {
namespace {

// Writes screens to PNG and text files in a temporary directory and reads them back to compare
// with what the screen holds. The PNG tests decode through libpng into packed RGB, then check
// pixels against the palette entry of the framebuffer's colour index. The fixture draws one shared
// picture before each test, and the directory goes away afterwards.
struct Decoded {
  int width = 0, height = 0;
  bool palette = false;
  std::vector<std::uint8_t> rgb;
  // Packs the three bytes as 0xRRGGBB, the form the palette entries are compared in: bytes AA 55
  // 00 give 0xAA5500.
  std::uint32_t at(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
};

Decoded ReadPng(const std::string& path) {
  Decoded d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << "cannot read " << path << ": " << image.message;
    // Width and height are still 0 here, so a test that asserts the size stops before at() indexes
    // an empty buffer.
    return d;
  }
  // Must be read before the next line replaces the file's own format with the one wanted for
  // decoding.
  d.palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  image.format = PNG_FORMAT_RGB;
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  // The size follows from the format just set: 640 x 350 x 3 = 672000 bytes. The row stride of 0
  // below means rows without padding, as at() expects.
  d.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr))
    ADD_FAILURE() << "cannot decode " << path << ": " << image.message;
  return d;
}

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running in parallel out of each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("kite_png_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    screen_.SetMode(9);
    // All sixteen colours in bands, a diagonal, a circle and some text.
    for (int c = 0; c < 16; ++c) screen_.FillBox(c * 40, 0, c * 40 + 39, 349, c);
    screen_.Line(0, 0, 639, 349, 15);
    screen_.Circle(320, 175, 100, 14);
    screen_.PrintAt(20, 30, "KITE \xF8", 12);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  Screen screen_;
};

TEST_F(PngTest, SnapshotHoldsTheExactPaletteColourOfEveryPixel) {
  std::string path = (dir_ / "snap.png").string();
  ASSERT_TRUE(screen_.WritePng(path));
  Decoded d = ReadPng(path);
  ASSERT_EQ(d.width, 640);
  ASSERT_EQ(d.height, 350);
  EXPECT_TRUE(d.palette);
  const Framebuffer& fb = screen_.visible();
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(d.at(x, y), kPalette[fb.at(x, y)]) << x << "," << y;
}

TEST_F(PngTest, FourThreeFormRepeatsLinesNearestNeighbour) {
  std::string path = (dir_ / "snap43.png").string();
  ASSERT_TRUE(screen_.WritePng(path, true));
  Decoded d = ReadPng(path);
  ASSERT_EQ(d.width, 640);
  ASSERT_EQ(d.height, 480);
  const Framebuffer& fb = screen_.visible();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(d.at(x, y), kPalette[fb.at(x, y * 350 / 480)]) << x << "," << y;
}

TEST_F(PngTest, ShowsTheVisiblePageOfA200LineMode) {
  Screen s;
  s.SetMode(8);
  s.EnableSecondPage();
  s.SetActivePage(1);
  s.FillBox(0, 0, 639, 199, 4);  // drawn in the background
  // Changes only where drawing goes; page 0 stays the visible one until SetVisualPage below.
  s.SetActivePage(0);
  s.FillBox(0, 0, 639, 199, 2);
  std::string path = (dir_ / "p.png").string();
  ASSERT_TRUE(s.WritePng(path));
  Decoded d = ReadPng(path);
  EXPECT_EQ(d.height, 200);
  EXPECT_EQ(d.at(10, 10), kPalette[2]);
  s.SetVisualPage(1);
  ASSERT_TRUE(s.WritePng(path));
  EXPECT_EQ(ReadPng(path).at(10, 10), kPalette[4]);
}

TEST_F(PngTest, AnUnwritablePathIsReported) {
  EXPECT_FALSE(screen_.WritePng((dir_ / "no" / "such" / "dir.png").string()));
}

TEST_F(PngTest, TextDumpFileHoldsTheRowsAsUtf8) {
  std::string path = (dir_ / "screen.txt").string();
  ASSERT_TRUE(screen_.WriteTextDump(path));
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string text = ss.str();
  std::istringstream lines(text);
  std::string line;
  // Leaves row 20 in line, where SetUp printed at column 30: 29 blanks, 6 characters and 45 blanks
  // make 80 columns. The byte F8 comes out as U+00B0.
  for (int r = 1; r <= 20; ++r) std::getline(lines, line);
  EXPECT_EQ(line, std::string(29, ' ') + "KITE \u00B0" + std::string(45, ' '));
}

}  // namespace
}  // namespace kite::platform
