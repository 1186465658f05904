#pragma once
// The map view (centre, range, cursor, scale), the preset views, and the map lists, slots and
// drawing state.
#include <array>

namespace kite::map {

struct MapState {
  // The view: longitude is positive west.
  float CenterLat = 0, CenterLon = 0, ViewRange = 0;
  float DetailRange = 0;  // range for map detail and labels; follows ViewRange
  float CursorLat = 0, CursorLon = 0;
  float CursorX = -50,
        CursorY = -50;        // screen place of the cursor, -50 when off the drawable range
  float PixelsPerDegree = 0;  // 10000 / ViewRange
  float CosCenterLat = 1;
  float XStretch = 1.3714f;
  float StepUnit = 0;  // PixelsPerDegree x AspectY, the keyboard step unit
  bool PerspectiveView = false;
  bool MetricUnits = false;
  // Preset views 1..9 (index 0 unused); a latitude of 0 means empty.
  std::array<float, 10> SavedViewLat{}, SavedViewLon{}, SavedViewRange{};
  // The home view (the End key): the view the ports were opened with, or the one last saved
  // with the configuration.
  float HomeLat = 0, HomeLon = 0, HomeRange = 0;
};

}  // namespace kite::map
