// Mixed monitor lines through the receive path the program takes (receive::ReceiveLine): the
// dispatcher, the status bookkeeping and the station update drawing to the headless screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "receive/receive_line.h"
#include "station/time_stamps.h"
#include "station/world.h"

namespace {

using kite::station::World;

// The mixed lines from `distinct` sending calls (260 unless a benchmark asks otherwise).
std::vector<std::string> MixedLines(int n, int distinct = 260) {
  const char* forms[] = {
      "%s>KITE,WIDE2-1*:!49%02d.50N/072%02d.75W>Mobile %d",
      "%s>KITE:=41%02d.20N/087%02d.00W-Home station %d",
      "%s>KITE,RELAY*:@151200z39%02d.00N/077%02d.00W_220/004g005t077r000p000P000h50b%05d",
      "%s>KITE:;OBJ%06d*151200z4903.50N/07201.75W>Object",
      "%s>KITE:>Status text number %d",
      "%s>KITE::N0CALL   :message %d{1",
      "%s>KITE,WIDE7-1:!4903.50N/07201.75W-%d",
      "AB>KITE:bad header %d",
  };
  std::vector<std::string> lines;
  char buf[200];
  for (int i = 0; i < n; ++i) {
    char call[16];
    int j = i % distinct;
    if (distinct <= 260)
      std::snprintf(call, sizeof call, "K%dAB%c", j % 10, 'A' + (j / 10) % 26);
    else
      std::snprintf(call, sizeof call, "W%05dA", j % 100000);
    int form = i % 8;
    switch (form) {
      case 0:
      case 1:
      case 2:
        std::snprintf(buf, sizeof buf, forms[form], call, i % 60, (i / 7) % 60, i);
        break;
      case 3:
        std::snprintf(buf, sizeof buf, forms[form], call, i % 300);
        break;
      case 7:
        std::snprintf(buf, sizeof buf, forms[form], i);
        break;
      default:
        std::snprintf(buf, sizeof buf, forms[form], call, i);
    }
    lines.emplace_back(buf);
  }
  return lines;
}

// The argument is the number of distinct sending calls: 10 and 169 fit the table, 260 and
// 100 000 keep it overflowing (every new call drops the oldest entry).
void BM_ReceivePath(benchmark::State& state) {
  const int n = 100000;
  std::vector<std::string> lines = MixedLines(n, static_cast<int>(state.range(0)));
  // The station's own installation tree, as small as a fresh one, wherever the benchmark runs.
  char tree_name[] = "/tmp/kite-receive-bench-XXXXXX";
  const std::string tree = ::mkdtemp(tree_name) ? tree_name : ".";
  std::filesystem::create_directories(tree + "/HSTS");
  for (auto _ : state) {
    state.PauseTiming();
    World w(kite::platform::HeadlessDevices({2024, 3, 15, 12, 0, 0}));
    w.DataDir = tree;
    kite::station::RebuildTimeStamps(w);
    w.stations.record[0] = "N0CALL    @151200z3900.00N/07700.00W-";
    w.display.DisplayMode = " MP";
    // A view that holds every station of the mix, so each one is drawn as it is received.
    w.map.CenterLat = 44;
    w.map.CenterLon = 78;
    w.map.ViewRange = 1024;
    state.ResumeTiming();
    for (const auto& l : lines) {
      kite::receive::ReceiveLine(w, l);
      w.clock().Sleep(0.01);
    }
    benchmark::DoNotOptimize(w.stations.StationCount);
  }
  state.SetItemsProcessed(state.iterations() * n);
  if (tree != ".") std::filesystem::remove_all(tree);
}
BENCHMARK(BM_ReceivePath)->Arg(260)->Arg(10)->Arg(169)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
