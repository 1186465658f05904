// The housekeeping step the main loop runs every five seconds (app::Housekeeping), on a station
// that holds 169 heard stations and transmits on its TNC port ("COM1:", a port that keeps
// nothing).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/main_loop.h"
#include "platform/devices.h"
#include "platform/serial.h"
#include "station/time_stamps.h"
#include "station/world.h"
#include "ui/questions.h"

namespace {

using kite::station::World;

// A port that takes what is written and forgets it, so that a long run keeps no memory.
class ForgettingPort : public kite::platform::NullPort {
 public:
  ForgettingPort() : NullPort("COM1:") {}
  void Write(std::string_view) override {}
};

std::unique_ptr<World> StationWith(int stations) {
  auto w = std::make_unique<World>(kite::platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w->screen().SetMode(9);
  w->screen().SetTextRows(43);
  kite::ui::InstallQuestions(*w);
  auto port = std::make_unique<ForgettingPort>();
  port->Open(9600);
  w->dev.tnc = std::move(port);
  w->tnc.MapComPorts = false;
  w->settings.TncPortOn = -1;
  kite::station::RebuildTimeStamps(*w);
  w->stations.record[0] = "KB3ABC-9  @011200z3859.11N/07629.11W-Home";
  w->status.line[0] = "KB3ABC-9  011200 ";
  char record[100];
  for (int i = 1; i <= stations; ++i) {
    std::snprintf(record, sizeof record, "K%dAB%c     !011200z39%02d.00N/077%02d.00W>Mobile",
                  i % 10, 'A' + (i / 10) % 26, i % 60, (i / 7) % 60);
    w->stations.record[i] = record;
  }
  w->stations.StationCount = stations;
  w->keys.LastKeyTime = w->Now();
  return w;
}

// One step every five seconds of program time, the beacons going out when they are due.
void BM_Housekeeping(benchmark::State& state) {
  auto w = StationWith(static_cast<int>(state.range(0)));
  kite::app::Housekeeping(*w);
  if (w->screen().RowText(1).find("ToGo:") == std::string::npos) {
    state.SkipWithError("the status box shows no countdown");
    return;
  }
  for (auto _ : state) {
    w->clock().Sleep(5);
    w->keys.LastKeyTime = w->Now();
    kite::app::Housekeeping(*w);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Housekeeping)->Arg(169)->Unit(benchmark::kMicrosecond);

}  // namespace
