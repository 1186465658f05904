#pragma once
// A station on the 640x350 screen with a view set up, for drawing the map.
#include "map/projection.h"
#include "platform/devices.h"
#include "station/time_stamps.h"
#include "station/world.h"

namespace kite::testing {

inline platform::LocalTime MapStart() { return {2024, 3, 15, 12, 0, 0}; }

// The map screen of a World made at MapStart() (ZuluStamp "151200z"): the 350-line mode, the
// view centred on (lat, lon) at `range`, the scale set up as a redraw sets it.
inline void SetUpMap(station::World& w, float lat = 39, float lon = 77, float range = 64) {
  w.screen().SetMode(9);
  w.screen().SetTextRows(43);
  w.display.DisplayMode = " MP";
  station::RebuildTimeStamps(w);
  w.map.CenterLat = lat;
  w.map.CenterLon = lon;
  w.map.ViewRange = range;
  w.map.DetailRange = range;
  w.map.CursorLat = lat;
  w.map.CursorLon = lon;
  map::SetMapScale(w);
  map::ScaleSetup(w);
}

}  // namespace kite::testing
