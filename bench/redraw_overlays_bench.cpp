// A full map redraw with everything drawn over the map: the shipped map with the most points
// and labels, 169 stations each with its PHG circle, the CAP grid lines and a warning plot of
// five areas, through the program's own redraw entry.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "map/map_draw.h"
#include "map/map_files.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "station/time_stamps.h"
#include "station/world.h"

namespace {

std::unique_ptr<kite::station::World> OverlayScene() {
  auto w = std::make_unique<kite::station::World>(
      kite::platform::HeadlessDevices({2024, 3, 15, 12, 0, 0}));
  kite::station::RebuildTimeStamps(*w);
  std::string text;
  std::string here = __FILE__;
  std::string root = here.substr(0, here.rfind("/bench/"));
  kite::platform::ReadWholeFile(root + "/data/MAPS/ST_VA.MAP", text);
  auto& m = w->maps;
  kite::map::ParseMapText(text, 1, m.Slot[0]);
  auto& slot = m.Slot[0];
  slot.SlotMapName = "ST_VA";
  m.NextSlot = 1;
  m.EverLoaded = true;
  m.MapName[1] = "ST_VA";
  m.MapLat[1] = 38;
  m.MapLon[1] = 79.4f;
  m.MapSize[1] = 300;
  m.MapCount = 1;
  // Five area labels in place of the map's last labels, each named by the warning.
  const char* areas[] = {"VA_ALPHA", "VA_BRAVO", "VA_CHARLIE", "VA_DELTA", "VA_STATE"};
  for (int k = 0; k < 5; ++k) {
    auto& l = slot.Labels[slot.LabelCount - k];
    l.Text = areas[k];
    l.Lat = 37.5f + 0.3f * k;
    l.Lon = 78.5f + 0.4f * k;
    l.Range = 20;
  }
  w->decode.TrafficTable[1] = "K1NWS>NWS-W!151800z,VA_ALPHA,VA_BRAVO,VA_CHARLIE,VA_DELTA";
  w->decode.TrafficTable[2] = "K1NWS>NWS-A?151800z,VA_STATE";
  w->decode.TrafficIndex = 2;
  // The CAP grid of one chart under the view, always drawn.
  auto& v = w->map;
  v.CapGridRead = true;
  v.CapCharts.push_back({"WASH", 40, 85, 44, 16});
  v.CapGridMode = 1;
  v.PlotMode = -1;  // a PHG circle for every station
  v.CenterLat = 38;
  v.CenterLon = 79.4f;
  v.ViewRange = 256;
  v.DetailRange = 256;
  auto& t = w->stations;
  for (int i = 1; i <= 169; ++i) {
    char rec[81];
    std::snprintf(rec, sizeof rec, "N%dAB%03d  @151200z%02d%02d.00N/%03d%02d.00W#PHG%d%d%d%d",
                  i % 10, i, 36 + i % 4, i % 60, 76 + i % 6, (i * 7) % 60, 2 + i % 7, 1 + i % 6,
                  i % 4, i % 9);
    t.record[i] = rec;
  }
  t.StationCount = 169;
  return w;
}

void BM_RedrawWithPhgCapGridAndWarnings(benchmark::State& state) {
  auto w = OverlayScene();
  for (auto _ : state) {
    kite::map::RedrawMap(*w);
    benchmark::DoNotOptimize(w->screen().visible().pixels.data());
  }
  state.counters["stations"] = w->stations.StationCount;
  state.counters["points"] = w->maps.Slot[0].PointCount;
}
BENCHMARK(BM_RedrawWithPhgCapGridAndWarnings)->Unit(benchmark::kMicrosecond);

}  // namespace
