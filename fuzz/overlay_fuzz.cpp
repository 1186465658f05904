// Any bytes as the overlay data: read as CAP grid charts, mile markers, zones, a points table
// (with a coded record looked up in it) and overlay lines, none of them fails, and what they
// give stays within its bounds; the charts, posts and zones read are drawn over a map view.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "map/grids.h"
#include "map/overlay_data.h"
#include "map/projection.h"
#include "station/basic.h"
#include "station/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kite;
  static auto w =
      std::make_unique<station::World>(platform::HeadlessDevices({2024, 3, 5, 12, 0, 0}));
  std::string text(reinterpret_cast<const char*>(data), size);

  auto charts = map::ParseCapGrid(text);
  if (charts.size() > static_cast<std::size_t>(map::MaxCapCharts)) __builtin_trap();
  map::ParseMileMarkers(text);
  map::ParseZones(text);

  std::string record = "K1REF     @151200z4000.A0N/04000.12W-";
  map::ApplyReferencePoint(record, text);
  if (record.size() < 36 || record.size() > 80) __builtin_trap();

  for (const std::string& line : platform::SplitLines(text)) {
    std::string r;
    if (map::ReadOverlayLine(line, "151200z", r) == map::OverlayLine::kRecord && r.size() > 80)
      __builtin_trap();
  }

  // The charts read are drawn as the redraw draws them, far out and close in.
  auto& m = w->map;
  w->screen().SetMode(9);
  w->display.DisplayMode = " MP";
  m.CapGridRead = true;
  m.CapCharts = charts;
  m.CapGridMode = 1;
  m.CenterLat = charts.empty() ? 39 : charts[0].Lat;
  m.CenterLon = charts.empty() ? 77 : charts[0].Lon;
  m.CursorLat = m.CenterLat;
  m.CursorLon = m.CenterLon;
  for (float range : {128.0f, 8.0f}) {
    m.ViewRange = range;
    map::SetMapScale(*w);
    map::ScaleSetup(*w);
    map::DrawCapGrid(*w);
  }
  return 0;
}
