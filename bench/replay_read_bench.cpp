// Lines read from a replay file through the TNC line reader (tnc::ReadLine) on the simulated
// clock: what the receive step costs around the receive path itself.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/devices.h"
#include "platform/serial.h"
#include "station/world.h"
#include "tnc/line_reader.h"

namespace {

// Writes 100000 monitor lines to a temporary file, then has each iteration read them all back
// through a newly opened ReplayPort. The process id in the file name keeps simultaneous runs
// apart, and the file is removed once the last iteration is done.
void BM_ReplayReadLine(benchmark::State& state) {
  const int n = 100000;
  auto path = std::filesystem::temp_directory_path() /
              ("kite-replay-read-" + std::to_string(::getpid()) + ".txt");
  {
    // The enclosing block closes the stream, which flushes the last lines before a port opens the
    // file. Binary mode keeps each "\r\n" as written.
    std::ofstream out(path, std::ios::binary);
    char buf[120];
    for (int i = 0; i < n; ++i) {
      std::snprintf(buf, sizeof buf, "K%dAB%c>KITE,WIDE2-1*:!49%02d.50N/072%02d.75W>Mobile %d\r\n",
                    i % 10, 'A' + (i / 10) % 26, i % 60, (i / 7) % 60, i);
      out << buf;
    }
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Building the world and opening the port stay outside the measured time.
    state.PauseTiming();
    kite::station::World w(kite::platform::HeadlessDevices({2024, 3, 15, 12, 0, 0}));
    w.dev.tnc = std::make_unique<kite::platform::ReplayPort>(w.clock(), path.string());
    w.dev.tnc->Open(9600);
    std::string line;
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      kite::tnc::ReadLine(w, kite::tnc::kLineTimeout, line);
      bytes += line.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReplayReadLine)->Unit(benchmark::kMillisecond);

}  // namespace
