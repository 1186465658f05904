// The symbol chart screen of both tables against its golden pictures (PNG, decoded and compared
// pixel by pixel; KITE_UPDATE_GOLDEN=1 writes them anew from what is drawn).
#include "ui/symbol_chart.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "map/symbols.h"
#include "station/basic.h"

namespace kite::ui {
namespace {

namespace fs = std::filesystem;

// The palette colours of a PNG, one 0xRRGGBB a pixel.
struct Picture {
  int width = 0, height = 0;
  // Rows run from the top with no gaps, so pixel (x, y) stands at y * width + x.
  std::vector<std::uint32_t> rgb;
};

// Decodes in two steps of libpng's simplified API: the header gives the size, then the pixels are
// read as packed RGB. On failure it returns false and leaves `out` untouched.
bool ReadPicture(const std::string& path, Picture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format has to be set between the two reads: PNG_IMAGE_SIZE works out the buffer from it
  // and from the width and height that the header read filled in.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, which the 3 * i indexing below relies on.
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height);
  // Red ends up highest: the bytes 10, 20, 30 (hex) become 0x102030.
  for (std::size_t i = 0; i < out.rgb.size(); ++i)
    out.rgb[i] = (bytes[3 * i] << 16) | (bytes[3 * i + 1] << 8) | bytes[3 * i + 2];
  return true;
}

struct ChartTest : ::testing::Test {
  station::World w{platform::HeadlessDevices({2024, 3, 5, 12, 0, 0})};
  // Sets by hand the display values that go with the mode: the centre is half the line count, 175
  // of 350 lines in mode 9 and 100 of 200 otherwise. SetMode comes first because the text row
  // count is read back from the screen.
  void SetUpScreen(int mode) {
    w.screen().SetMode(mode);
    w.display.AspectY = mode == 9 ? 1.0f : 4.0f / 7.0f;
    w.display.ScreenCenterY = mode == 9 ? 175.0f : 100.0f;
    w.display.TextRows = w.screen().text_rows();
    w.display.PromptRow = w.display.TextRows;
    w.display.DisplayModeNumber = mode;
    w.DataDir = std::string(KITE_SOURCE_DIR) + "/data";
    map::LoadOverlayGlyphs(w);
  }
  ::testing::AssertionResult MatchesGoldenPng(const std::string& name) {
    std::string golden = std::string(KITE_SOURCE_DIR) + "/tests/map/golden/" + name + ".png";
    // Only a value that begins with '1' rewrites the golden picture; such a run succeeds without
    // comparing anything.
    if (const char* u = std::getenv("KITE_UPDATE_GOLDEN"); u && *u == '1') {
      if (!w.screen().WritePng(golden)) return ::testing::AssertionFailure() << "cannot write";
      return ::testing::AssertionSuccess();
    }
    // The process id and the picture name keep test processes running side by side from
    // overwriting each other's file.
    std::string drawn = (fs::temp_directory_path() /
                         ("kite_chart_" + std::to_string(::getpid()) + "_" + name + ".png"))
                            .string();
    if (!w.screen().WritePng(drawn)) return ::testing::AssertionFailure() << "cannot write";
    Picture want, got;
    // Both pictures are read before either result is looked at, so the temporary file is removed
    // on the failing paths too.
    bool ok_want = ReadPicture(golden, want), ok_got = ReadPicture(drawn, got);
    fs::remove(drawn);
    if (!ok_want) return ::testing::AssertionFailure() << "no golden picture " << golden;
    if (!ok_got) return ::testing::AssertionFailure() << "cannot read back the drawn picture";
    // Must come before the pixel loop, which indexes both pictures with the size of the drawn one.
    if (want.width != got.width || want.height != got.height)
      return ::testing::AssertionFailure() << "size differs from " << golden;
    // The count goes up only on a mismatch, and `differ++ == 0` holds just for the first, so the
    // reported place is the topmost differing row and its leftmost differing pixel.
    int differ = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < got.height; ++y)
      for (int x = 0; x < got.width; ++x)
        if (want.rgb[y * got.width + x] != got.rgb[y * got.width + x] && differ++ == 0) {
          first_x = x;
          first_y = y;
        }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ from " << golden
                                         << ", the first at (" << first_x << ", " << first_y << ")";
  }
};

TEST_F(ChartTest, BothTablesIn350Lines) {
  SetUpScreen(9);
  ShowSymbolChart(w);
  EXPECT_TRUE(MatchesGoldenPng("symbol_chart_350"));
  EXPECT_EQ(station::RTrim(w.screen().RowText(43)), "Table [/] for left one, Table [\\] for right");
}

TEST_F(ChartTest, BothTablesIn200Lines) {
  SetUpScreen(8);
  ShowSymbolChart(w);
  EXPECT_TRUE(MatchesGoldenPng("symbol_chart_200"));
}

}  // namespace
}  // namespace kite::ui
