// A page switch and a full page redraw with a full station table: the positions, heard-per-hour
// and status pages drawn from their keys, as the operator flips between them.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/devices.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "station/world.h"
#include "ui/key_dispatch.h"
#include "ui/pages.h"

namespace {

using namespace kite::station;

// A station with a full table: 169 stations with paths, hourly counts and status lines.
struct FullStation {
  World w{kite::platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
  FullStation() {
    RebuildTimeStamps(w);
    w.screen().SetMode(9);
    w.stations.record[0] = "N0CALL    @141000z3900.00N/07700.00W-";
    for (int i = 1; i < MaxStations; ++i) {
      std::string call = "N" + ZeroPad(i, 3) + "X";
      AddStation(w, call);
      int k = w.stations.CurrentStation;
      w.stations.record[k] =
          Key9(call) + " !141000z3900.00N/07700.00W>Mobile comment text " + ZeroPad(i, 3);
      w.stations.path[k] = "*" + call + ">KITE,WIDE1-1,WIDE2-1:";
      w.stations.hourly[k] = HourlyLine(std::string("!\"#$%&'()*+,-./0123456"));
      if (i < MaxStatus) {
        AddStatus(w, call);
        w.status.line[w.status.CurrentStatus].Put(18, ">status text of the station " + call);
      }
    }
  }
};

void BM_PageSwitch(benchmark::State& state) {
  FullStation s;
  const char* keys[] = {"P", "H", "D"};
  int n = 0;
  for (auto _ : state) {
    kite::ui::RunCommandKey(s.w, keys[n++ % 3]);
    benchmark::DoNotOptimize(s.w.screen().CharAt(6, 1));
  }
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMicrosecond);

void BM_PositionsPageRedraw(benchmark::State& state) {
  FullStation s;
  kite::ui::ShowPositionsPage(s.w);
  for (auto _ : state) {
    kite::ui::RedisplayPage(s.w);
    benchmark::DoNotOptimize(s.w.screen().CharAt(6, 1));
  }
}
BENCHMARK(BM_PositionsPageRedraw)->Unit(benchmark::kMicrosecond);

void BM_StatusPageRedraw(benchmark::State& state) {
  FullStation s;
  kite::ui::ShowStatusPage(s.w);
  for (auto _ : state) {
    kite::ui::RedisplayPage(s.w);
    benchmark::DoNotOptimize(s.w.screen().CharAt(6, 1));
  }
}
BENCHMARK(BM_StatusPageRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
