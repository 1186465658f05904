// The plots of the MAPS menu drawn over the map in view: overlay files with the add or
// one-time choice, mile markers along a route, the CAP grid mode, the DF plots and the grid
// squares around the cursor.
#include "ui/menus/map_plots.h"

#include "map/grids.h"
#include "map/map_files.h"
#include "map/overlays.h"
#include "map/plot.h"
#include "ui/prompts.h"

namespace kite::ui {

int OverlaysMenu(World& w) {
  std::string k =
      AskKey(w, "ATV Crashes Digis Freqs Gates NWS Other RShcks Stores Traffic Voice WX Zips");
  if (k.size() != 1) return 0;
  map::OverlayChoice choice;
  if (k[0] == 'O') {
    if (w.map.GraphicsOff) {
      map::MapStatus(w, "Do FILES-DOS then DIR POS for list", 14);
    }
    choice.File = Trim(AskText(w, "Enter Other filename", ""));
    if (choice.File.empty()) return 0;
  } else if (!map::OverlayFor(k[0], w.settings.MapListName, choice)) {
    return 0;
  }
  std::string add = AskKey(w, "[A] Add to p-list or Onetime-Overlay [O]");
  if (map::PlotOverlay(w, choice, add == "A") < 0)
    map::MapStatus(w, "FILE NOT FOUND: " + choice.File, 12);
  return 0;
}

int MileMarkersMenu(World& w) {
  std::string answer = AskText(w, "State-Interstate (SSNN) or (SS?)", w.map.MileRoute);
  if (answer.empty()) return 0;
  if (!map::DrawMileMarkers(w, answer)) map::MapStatus(w, "ROUTE NOT FOUND: " + answer, 12);
  return 0;
}

int CapGridMenu(World& w) {
  std::string k = AskKey(w, "Automatic, Enable, Disable");
  int mode = Instr("AED", k.size() == 1 ? k : "?") - 1;
  if (mode < 0) return 0;
  map::SetCapGridMode(w, mode);
  if (mode == 2) return 1;
  map::DrawCapGrid(w, 64);
  return 0;
}

int DfPlotsMenu(World& w) {
  std::string k = AskKey(w, "DF PLOTS:  Fadeplot, Omni, Heard, Notheard");
  if (k.size() != 1 || !OneOf(k[0], "FOHN")) return 0;
  map::ChooseDfPlot(w, k == "N" ? 10 : 1, k == "H" ? 9 : 10);
  return 1;
}

int GridSquaresPlot(World& w) {
  map::GridSquares(w, true);
  return 0;
}

}  // namespace kite::ui
