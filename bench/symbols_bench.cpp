// Symbols as a full plot draws them: 169 figures of both tables, overlays and turned ones
// among them, scattered over the map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "map/symbols.h"
#include "platform/devices.h"
#include "station/world.h"

namespace {

void BM_DrawSymbol169(benchmark::State& state) {
  kite::station::World w(kite::platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
  w.screen().SetMode(9);
  // The shipped tree beside this source file.
  w.DataDir = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();
  kite::map::LoadOverlayGlyphs(w);
  const char* mix[] = {"/>", "/-", "/_",  "\\#", "5#", "/k", "/v", "Gs",  "/O", "/h",
                       "/5", "/B", "\\n", "/[",  "/y", "/r", "/u", "\\>", "/^", "/&"};
  for (auto _ : state) {
    for (int i = 0; i < 169; ++i)
      kite::map::DrawSymbol(w, mix[i % 20], static_cast<float>(i * 37 % 360), 0,
                            static_cast<float>(20 + i * 53 % 600),
                            static_cast<float>(20 + i * 31 % 310), 12 + i % 4, 0, "obj");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawSymbol169)->Unit(benchmark::kMicrosecond);

}  // namespace
