// A full map redraw's worth of drawing: clear the page, 3000 map line segments, 170 station
// figures and every text cell of the 43 x 80 text layer.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/figure.h"
#include "platform/screen.h"

namespace {

using kite::platform::Draw;
using kite::platform::Screen;

struct Scene {
  struct Segment {
    int x1, y1, x2, y2, colour;
    std::uint16_t style;
  };
  struct Station {
    int x, y, colour, course;
  };
  std::vector<Segment> segments;
  std::vector<Station> stations;
  std::vector<std::string> rows;

  Scene() {
    std::mt19937 rng(42);
    // Polylines of short segments, as coast lines and roads are, some running off the page.
    std::uniform_int_distribution<int> start_x(-40, 680), start_y(-40, 390), step(-14, 14);
    int x = 0, y = 0;
    for (int i = 0; i < 3000; ++i) {
      if (i % 60 == 0) {
        x = start_x(rng);
        y = start_y(rng);
      }
      int nx = x + step(rng), ny = y + step(rng);
      int colour = (i / 60) % 2 ? 3 : 12;
      segments.push_back(
          {x, y, nx, ny, colour, static_cast<std::uint16_t>(i % 7 ? 0xFFFF : 0x00FF)});
      x = nx;
      y = ny;
    }
    std::uniform_int_distribution<int> sx(20, 620), sy(20, 330), course(0, 359), colour(9, 15);
    for (int i = 0; i < 170; ++i) stations.push_back({sx(rng), sy(rng), colour(rng), course(rng)});
    for (int r = 0; r < 43; ++r) {
      std::string row;
      for (int c = 0; c < 80; ++c) row += static_cast<char>(32 + (r * 80 + c) % 224);
      rows.push_back(row);
    }
  }
};

void DrawScene(Screen& s, const Scene& scene) {
  s.Clear();
  for (const auto& g : scene.segments) s.Line(g.x1, g.y1, g.x2, g.y2, g.colour, g.style);
  int n = 0;
  for (const auto& st : scene.stations) {
    s.pen.x = st.x;
    s.pen.y = st.y;
    std::string colour = "c" + std::to_string(st.colour);
    switch (n++ % 3) {
      case 0:  // a car along its course
        Draw(s, colour + "ta" + std::to_string(-st.course) +
                    "bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4ta0");
        break;
      case 1:  // the overlay circle: outline, filled, glyph on it
        s.Circle(st.x, st.y, 5, st.colour, 0.75);
        s.Paint(st.x, st.y - 1, st.colour, st.colour);
        s.pen.x = st.x + 1;
        s.pen.y = st.y;
        Draw(s, "c0bu3r2d3l2bd3r2");
        break;
      default:  // a service sign: blue box, then the white cross over it
        Draw(s, "c1bd5l7u10r14d10l7bu5");
        s.Paint(st.x, st.y, 1, 1);
        Draw(s, "c15bdl5u3r4u3r3d3r4d3l4d3l3u3");
        break;
    }
  }
  for (int r = 0; r < 43; ++r)
    s.PrintAt(r + 1, 1, scene.rows[static_cast<std::size_t>(r)], 7 + r % 9);
}

void BM_MapRedraw(benchmark::State& state) {
  Screen s;
  s.SetMode(9);
  s.SetTextRows(43);
  Scene scene;
  for (auto _ : state) {
    DrawScene(s, scene);
    benchmark::DoNotOptimize(s.page(0).pixels.data());
  }
}
BENCHMARK(BM_MapRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
