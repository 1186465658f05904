#pragma once
// Overlay files of fixed points drawn over the map, and the reference points of coded
// positions.
#include <string>

#include "station/world.h"

namespace kite::map {
// A coded reference position ("4000" latitude) replaced from "POINTS.TBL".
void ReferencePoint(station::World& w, std::string& record);

// The overlay file of a key of the overlays question ("A" ATV ... "Z" Zips; not "O", whose
// name is asked): its name, whether fixed PHG circles are drawn, and the range up to which
// its labels are shown. False for a key that names no file.
struct OverlayChoice {
  std::string File;
  bool FixedPhg = false;
  float LabelRange = 128;
};
bool OverlayFor(char key, const std::string& map_list_name, OverlayChoice& choice);
// Draws every record of an overlay file (completed with "POS" and ".POS") over the map; with
// `add` the records drawn on screen stay in the station table while it has room. The number of
// records drawn, or -1 when the file cannot be read.
int PlotOverlay(station::World& w, const OverlayChoice& choice, bool add);
}  // namespace kite::map
