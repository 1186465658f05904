// A full map redraw through the program's own entry: the shipped map with the most points and
// labels (about 3000 and 210), 169 stations in the table, all in memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "map/map_draw.h"
#include "map/map_files.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "station/world.h"

namespace {

std::unique_ptr<kite::station::World> FullScene() {
  auto w = std::make_unique<kite::station::World>(
      kite::platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  std::string text;
  // The shipped tree beside this source file.
  std::string here = __FILE__;
  std::string root = here.substr(0, here.rfind("/bench/"));
  kite::platform::ReadWholeFile(root + "/data/MAPS/ST_VA.MAP", text);
  auto& m = w->maps;
  kite::map::ParseMapText(text, 1, m.Slot[0]);
  m.Slot[0].SlotMapName = "ST_VA";
  m.NextSlot = 1;
  m.EverLoaded = true;
  m.MapName[1] = "ST_VA";
  m.MapLat[1] = 38;
  m.MapLon[1] = 79.4f;
  m.MapSize[1] = 300;
  m.MapCount = 1;
  w->map.CenterLat = 38;
  w->map.CenterLon = 79.4f;
  w->map.ViewRange = 256;
  w->map.DetailRange = 1;  // every label passes the range test
  auto& t = w->stations;
  for (int i = 1; i <= 169; ++i) {
    char rec[81];
    std::snprintf(rec, sizeof rec, "N%dAB    >010000z%02d%02d.00N/%03d%02d.00W>", i % 10,
                  36 + i % 4, i % 60, 76 + i % 6, (i * 7) % 60);
    t.record[i] = rec;
  }
  t.StationCount = 169;
  return w;
}

void BM_RedrawFullMap(benchmark::State& state) {
  auto w = FullScene();
  for (auto _ : state) {
    kite::map::RedrawMap(*w);
    w->map.DetailRange = 1;
    benchmark::DoNotOptimize(w->screen().visible().pixels.data());
  }
  state.counters["points"] = w->maps.Slot[0].PointCount;
  state.counters["labels"] = w->maps.Slot[0].LabelCount;
}
BENCHMARK(BM_RedrawFullMap)->Unit(benchmark::kMicrosecond);

}  // namespace
