// Kept figures copied eight pixels at a time set exactly the pixels their runs set one run at
// a time: over any picture, with text waiting, at every edge and in any clip rectangle.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "map/symbols.h"
#include "platform/devices.h"
#include "platform/screen.h"

namespace kite::map {
namespace {

using platform::PackedRuns;
using platform::PixelRun;
using platform::Screen;

// The same busy picture on a screen: noise, a few lines and text not drawn yet.
void Scene(Screen& s, unsigned seed) {
  s.SetMode(9);
  std::mt19937 rng(seed);
  for (int i = 0; i < 400; ++i) {
    int x = static_cast<int>(rng() % 640), y = static_cast<int>(rng() % 350);
    s.FillBox(x, y, x + static_cast<int>(rng() % 30), y + static_cast<int>(rng() % 4),
              static_cast<int>(rng() % 16));
  }
  for (int row = 1; row <= 43; row += 3)
    s.PrintAt(row, static_cast<int>(rng() % 70) + 1, "K1ABC-9 W2XYZ", static_cast<int>(rng() % 16));
}

// Figures of both tables as the symbol drawing keeps them, and odd runs made up here (out of
// order, empty, long, far from the centre).
std::vector<PackedRuns> Figures() {
  station::World w{platform::HeadlessDevices({2024, 3, 5, 12, 0, 0})};
  w.screen().SetMode(9);
  w.DataDir = std::string(KITE_SOURCE_DIR) + "/data";
  LoadOverlayGlyphs(w);
  for (char table : {'/', '\\', 'A', '5'})
    for (char code = '!'; code <= '~'; ++code)
      DrawSymbol(w, std::string{table, code}, 45, 0, 320, 175, 12, 0, "obj");
  std::vector<PackedRuns> out;
  for (const auto& [key, sprite] : w.symbols.Sprites) out.push_back(sprite.pixels);
  std::mt19937 rng(7);
  for (int n = 0; n < 40; ++n) {
    std::vector<PixelRun> runs;
    for (int k = 0; k < 12; ++k) {
      auto dy = static_cast<std::int16_t>(static_cast<int>(rng() % 41) - 20);
      auto dx = static_cast<std::int16_t>(static_cast<int>(rng() % 61) - 30 + 3 * k);
      auto len = static_cast<std::int16_t>(static_cast<int>(rng() % 23) - 2);
      bool clash = false;  // runs never overlap
      for (const auto& r : runs)
        clash |= r.dy == dy && dx < r.dx + r.length + 1 && r.dx < dx + len + 1;
      if (!clash) runs.push_back({dx, dy, len, static_cast<std::uint8_t>(rng() % 256)});
    }
    out.push_back(platform::PackRuns(std::move(runs)));
  }
  return out;
}

TEST(FigureCopy, PackedCopiesSetThePixelsOfTheirRuns) {
  const std::vector<PackedRuns> figures = Figures();
  ASSERT_GT(figures.size(), 300u);
  struct Clip {
    int x1, y1, x2, y2;
  };
  const Clip clips[] = {{0, 0, 639, 349}, {0, 0, 639, 340}, {100, 50, 400, 300}, {8, 8, 16, 16}};
  std::mt19937 rng(11);
  for (const Clip& c : clips) {
    Screen packed, plain;
    Scene(packed, 3);
    Scene(plain, 3);
    packed.SetClip(c.x1, c.y1, c.x2, c.y2);
    plain.SetClip(c.x1, c.y1, c.x2, c.y2);
    for (std::size_t i = 0; i < figures.size(); ++i) {
      const PackedRuns& f = figures[i];
      // Around the screen, and right at the clip rectangle's edges.
      int x = static_cast<int>(rng() % 720) - 40, y = static_cast<int>(rng() % 430) - 40;
      if (i % 3 == 1) x = (i % 2 ? c.x1 : c.x2) - f.left + static_cast<int>(rng() % 5) - 2;
      if (i % 3 == 2) y = (i % 2 ? c.y1 : c.y2) - f.top + static_cast<int>(rng() % 5) - 2;
      packed.FillRuns(x, y, f);
      plain.FillRuns(x, y, f.runs.data(), f.runs.size());
      if (i % 50 == 0) {  // text printed between the figures waits as well
        packed.PrintAt(static_cast<int>(i % 43) + 1, 30, "WX", 14);
        plain.PrintAt(static_cast<int>(i % 43) + 1, 30, "WX", 14);
      }
    }
    ASSERT_EQ(packed.page(0).pixels, plain.page(0).pixels) << "clip " << c.x1 << "," << c.y1;
  }
}

}  // namespace
}  // namespace kite::map
