// Plotting a full station table: 169 stations of mixed kinds in view, drawn as a redraw draws
// them (symbols, labels, course lines, ambiguity circles, range circles, storms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "map/plot.h"
#include "map/projection.h"
#include "platform/devices.h"
#include "station/basic.h"
#include "station/time_stamps.h"
#include "station/world.h"

namespace {

using kite::station::World;

// Fills slots 0 to 168 with synthetic records, then times PlotAllStations over them on a headless
// screen. The view and its scale are set first, and one untimed DrwUnit pass adds up what it
// returns for each slot as the in_view counter. Each record depends only on its index, so every
// run plots the same table.
void FillTable(World& w) {
  auto& t = w.stations;
  const char* exts[] = {"090/025Mobile", "PHG5130 Home",     "180/005g010t045r000p000P000h50b10150",
                        "Fixed station", "270/012/A=001500", "000/000/045/958"};
  const char codes[] = {'>', '-', '_', '&', 'v', '\\'};
  for (int i = 0; i <= 168; ++i) {
    char rec[120];
    // Keeps each symbol code with its own extension; 3 also swaps '@' for '*'. For i = 7, k is 1
    // and the record ends in "@151207z3907.  N/07749.  W-PHG5130 Home".
    int k = i % 6;
    // Spread over the view: 38-40 N, 76-78 W, some with blanked hundredths.
    std::snprintf(rec, sizeof rec, "K%dST%-4c  %c1512%02dz%02d%02d.%s%c/%03d%02d.%s%c%c%s", i % 10,
                  'A' + i % 26, k == 3 ? '*' : '@', i % 60, 38 + i % 3, i % 60,
                  i % 7 == 0 ? "  " : "25", 'N', 76 + i % 2, (i * 7) % 60, i % 7 == 0 ? "  " : "50",
                  'W', codes[k], exts[k]);
    t.record[i] = rec;
  }
  // The highest filled index, not the number of records: slot 0 is used too, so loops include this
  // value and one pass counts 169 items.
  t.StationCount = 168;
}

void BM_PlotAllStations(benchmark::State& state) {
  World w(kite::platform::HeadlessDevices({2024, 3, 15, 12, 0, 0}));
  w.screen().SetMode(9);
  w.display.DisplayMode = " MP";
  kite::station::RebuildTimeStamps(w);
  w.map.CenterLat = 39;
  w.map.CenterLon = 77;
  w.map.ViewRange = 128;
  w.map.DetailRange = 128;
  kite::map::SetMapScale(w);
  kite::map::ScaleSetup(w);
  FillTable(w);
  int shown = 0;
  for (int i = 0; i <= w.stations.StationCount; ++i) {
    float ring = 0;
    shown += kite::map::DrwUnit(w, ring, i, "", 0, 0);
  }
  state.counters["in_view"] = shown;
  for (auto _ : state) {
    kite::map::PlotAllStations(w);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (w.stations.StationCount + 1));
}
BENCHMARK(BM_PlotAllStations)->Unit(benchmark::kMicrosecond);

}  // namespace
