// Text cells are drawn when their pixels are next needed: a long random run of text, frames,
// figures, fills, captures, exclusive-or puts and page changes gives the very pixels of the
// same run looked at after every step (which draws each glyph at once).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kite::platform {
namespace {

struct Random {
  std::uint64_t s;
  int operator()(int n) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<int>(s % static_cast<std::uint64_t>(n));
  }
};

// A frame around cells of a row, as a notice's frame or as the plain box of its pixels.
void Frame(Screen& s, bool as_box, int row, int col, int width, int colour) {
  const int ch = s.cell_height();
  if (as_box)
    s.Box((col - 1) * 8, (row - 1) * ch, (col - 1 + width) * 8 - 1, row * ch - 1, colour);
  else
    s.FrameCells(row, col, width, colour);
}

// One step of drawing, the same on both screens (frames drawn as boxes on the one with
// `as_box`); the captured image is returned for the next exclusive-or put.
void Step(Screen& s, Random& r, Image& held, bool as_box) {
  const int ch = s.cell_height();
  switch (r(18)) {
    case 0:
    case 1:
    case 2: {
      std::string text;
      for (int n = r(90); n > 0; --n) text += static_cast<char>(32 + r(200));
      s.PrintAt(1 + r(s.text_rows()), 1 + r(80), text, r(16));
      break;
    }
    case 3:
      s.Locate(1 + r(s.text_rows()), 1 + r(80));
      s.SetColour(r(16));
      s.Print(std::string(static_cast<std::size_t>(r(120)), static_cast<char>('A' + r(26))),
              r(2) == 0);
      break;
    case 4:
      s.ClearRow(1 + r(s.text_rows()));
      break;
    case 5: {  // a notice frame around a few cells of a row
      // Often several frames on one row, more than wait together at a time.
      int row = 1 + r(s.text_rows());
      for (int n = 1 + r(2) * r(5); n > 0; --n) {
        int col = 1 + r(70), width = 1 + r(80 - col + 1);
        if (r(2))
          s.Box((col - 1) * 8, (row - 1) * ch, (col - 1 + width) * 8 - 1, row * ch - 1, r(16));
        else
          Frame(s, as_box, row, col, width, r(16));
      }
      break;
    }
    case 16: {  // a notice shown again and again in one of a few places, sometimes unframed
      static constexpr int kPlaces[][3] = {{1, 61, 20}, {2, 54, 27}, {41, 1, 80}, {42, 1, 80}};
      const auto& p = kPlaces[r(4)];
      int row = std::min(p[0], s.text_rows());
      s.PrintAt(row, p[1], std::string(static_cast<std::size_t>(r(p[2] + 1)), 'a' + r(26)), r(16));
      if (r(4)) Frame(s, as_box, row, p[1], p[2], r(16));
      break;
    }
    case 17: {  // a symbol figure, copied run by run or packed into words
      std::vector<PixelRun> runs;
      for (int y = 0, rows = 1 + r(16); y < rows; ++y)
        if (r(4))
          runs.push_back({static_cast<std::int16_t>(r(4)), static_cast<std::int16_t>(y),
                          static_cast<std::int16_t>(1 + r(12)), static_cast<std::uint8_t>(r(16))});
      int x = r(680) - 20, y = r(380) - 15;
      if (r(2))
        s.FillRuns(x, y, runs.data(), runs.size());
      else
        s.FillRuns(x, y, PackRuns(runs));
      break;
    }
    case 6:
      s.Line(r(700) - 30, r(400) - 25, r(700) - 30, r(400) - 25, r(16),
             static_cast<std::uint16_t>(r(2) ? 0xFFFF : r(65536)));
      break;
    case 7:
      s.FillBox(r(640), r(350), r(640), r(350), r(16));
      break;
    case 8:
      s.Circle(r(640), r(350), r(60), r(16));
      break;
    case 9:
      s.Pixel(r(640), r(350), r(16), r(2) ? DrawOp::kXor : DrawOp::kCopy);
      break;
    case 10: {
      int x = r(620), y = r(330);
      held = s.Capture(x, y, x + r(30), y + r(30));
      break;
    }
    case 11:
      s.PutImage(r(640), r(350), held, r(2) ? DrawOp::kXor : DrawOp::kCopy);
      break;
    case 12:
      if (r(8) == 0) s.Paint(r(640), r(350), r(16), r(16));
      break;
    case 13:
      if (r(6) == 0) s.CopyPage(r(2), r(2));
      s.SetActivePage(r(2));
      s.SetVisualPage(r(2));
      break;
    case 14:
      if (r(20) == 0) s.Clear(r(16));
      if (r(30) == 0) s.SetTextRows(r(2) ? 43 : 25);
      break;
    default:
      s.SetClip(r(640), r(350), r(640), r(350));
      if (r(3) == 0) s.ResetClip();
      break;
  }
}

TEST(TextSettle, DrawingLaterGivesThePixelsOfDrawingAtOnce) {
  for (std::uint64_t seed : {1ull, 77ull, 4242ull}) {
    Screen later, at_once;
    later.SetMode(9);
    at_once.SetMode(9);
    Random ra{seed}, rb{seed};
    Image ha, hb;
    for (int step = 0; step < 4000; ++step) {
      Step(later, ra, ha, false);
      Step(at_once, rb, hb, true);
      (void)at_once.page(0);
      (void)at_once.page(1);
      if (step % 50 == 49) {
        for (int p = 0; p < 2; ++p)
          ASSERT_TRUE(later.page(p).pixels == at_once.page(p).pixels)
              << "seed " << seed << " step " << step << " page " << p;
        ASSERT_EQ(later.TextDump(), at_once.TextDump());
      }
    }
  }
}

}  // namespace
}  // namespace kite::platform
