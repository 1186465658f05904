// The MAPS menu and its MAP-CONFIG, SHOW and PLOTS sub-menus, and the actions they leave.
#include "ui/menus/maps.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "map/map_draw.h"
#include "map/map_lists.h"
#include "map/plot.h"
#include "map/view.h"
#include "map/warnings.h"
#include "persist/install_tree.h"
#include "platform/keyboard.h"
#include "station/basic.h"
#include "ui/menus/map_plots.h"
#include "ui/prompts.h"
#include "ui/save_view.h"
#include "ui/text_viewer.h"

namespace kite::ui {

namespace {

// The names in a directory of the tree that end in `suffix` (any case; empty for all), shown
// from the top of the screen under a heading until a key.
void ShowDirectory(World& w, const std::string& dir, const std::string& suffix,
                   const std::string& heading) {
  // The suffix test and its case rule lie in TreeDirectoryNames; an empty suffix, as for MAPLISTS,
  // lets every name through.
  std::vector<std::string> names = persist::TreeDirectoryNames(w, dir, suffix);
  auto& scr = w.screen();
  scr.Clear();
  w.display.DisplayMode = "OTHR";
  // The heading, when there is one, takes row 1 and pushes the names down to row 2; without it
  // they start on row 1. The last argument of PrintFileNames keeps clear of the prompt row.
  int row = 1;
  if (!heading.empty()) scr.PrintAt(row++, 1, heading, 14);
  PrintFileNames(w, names, row, w.display.PromptRow - 2);
  AskKey(w, "H");
}

int MapConfigMenu(World& w) {
  std::string k = AskKey(w, "MAP-CONFIG: Background, ChangeMplist, Distros, ListMplists, Save");
  // An empty answer becomes '\0', as does the first character of an extended key, so both end in
  // the default branch.
  char c = k.empty() ? '\0' : k[0];
  switch (c) {
    case 'B':
      if (w.display.DisplayModeNumber == 2) return 0;
      w.settings.BackgroundColour = AskNumber(w, "BACKground Color", w.settings.BackgroundColour);
      w.settings.ForegroundColour = AskNumber(w, "Forground", w.settings.ForegroundColour);
      return 0;
    case 'C':
      ChangeMapList(w);
      // Code 9 is returned even when the name was refused or left alone; MapAction then loads the
      // list under the name still in force.
      return 9;
    case 'D':
      ShowDirectory(w, "MAPS", ".TXT", "MAP DISTRO's LOADED:");
      return 0;
    case 'L':
      ShowDirectory(w, "MAPLISTS", "", "");
      return 0;
    case 'S':
      return 8;
    default:
      return 0;
  }
}

int ShowMenu(World& w) {
  std::string k =
      AskKey(w, "SHOW:  Alternate(Map under this one),  Calls,  Format(compressed), MapOverlaps");
  char c = k.empty() ? '\0' : k[0];
  switch (c) {
    case 'A':
      w.maps.RedrawMode = 99;
      return 7;
    case 'M':
      map::StartMapBorders(w);
      return 6;
    default:
      return 0;
  }
}

int PlotsMenu(World& w) {
  std::string k =
      AskKey(w, "PLOTS:  Borders, CAPgrids, DF>, Gd-sq, FixedPHG, PwrHtGn, RngRngs, Traffic");
  char c = k.empty() ? '\0' : k[0];
  switch (c) {
    case 'B':
      map::StartMapBorders(w);
      return 6;
    case 'R':
      map::RangeRingsAndBearing(w, true);
      return 0;
    case 'F':
      map::SetPlotMode(w, -1);  // a PHG circle for every station
      w.maps.RedrawMode = 1;
      return 1;
    case 'P':
      map::SetPlotMode(w, 99);  // halved circles, for mobiles
      w.maps.RedrawMode = 1;
      return 1;
    case 'T':
      return 10;
    case 'C':
      return CapGridMenu(w);
    case 'D':
      return DfPlotsMenu(w);
    case 'G':
      return GridSquaresPlot(w);
    default:
      return 0;
  }
}

}  // namespace

// Stores the name only; the load follows when code 9 reaches MapAction. A blank answer or one over
// three characters after trimming keeps the old name: "USA" is taken, "EAST" is not.
void ChangeMapList(World& w) {
  std::string name = AskText(w, " Enter MAPLIST extension (USA,EAS,WES,MID,CEN,SE,NW,etc)",
                             w.settings.MapListName);
  name = Trim(name);
  if (!name.empty() && name.size() <= 3) w.settings.MapListName = name;
}

int MapsMenu(World& w) {
  using namespace platform;
  std::string k =
      AskKey(w, "MAPS:  Config, Features, Lock, Mrkrs, Overlays, Plots, Show, Up,Dn,Home, <^>");
  // Extended keys arrive as '\0' plus a scan code and must be caught here, since the letter switch
  // below would drop them.
  if (k.size() == 2 && k[0] == '\0') {
    auto& v = w.map;
    // The cast keeps scan codes above 127 from turning negative where char is signed.
    switch (static_cast<unsigned char>(k[1])) {
      case scan::kRight:
        // Longitude counts positive to the west, so moving right subtracts. With a ViewRange of 60
        // a step is 2 in longitude and 1 in latitude.
        v.CenterLon -= v.ViewRange / 30;
        break;
      case scan::kLeft:
        v.CenterLon += v.ViewRange / 30;
        break;
      case scan::kUp:
        v.CenterLat += v.ViewRange / 60;
        break;
      case scan::kDown:
        v.CenterLat -= v.ViewRange / 60;
        break;
      default:
        return 0;
    }
    // The cursor goes to the new centre before Home, the re-centre key, is queued, so both agree
    // when that key is handled.
    v.CursorLat = v.CenterLat;
    v.CursorLon = v.CenterLon;
    w.keys.QueuedKey = ExtendedKey(scan::kHome);
    return 4;
  }
  char c = k.empty() ? '\0' : k[0];
  switch (c) {
    case 'U':
      w.keys.QueuedKey = ExtendedKey(scan::kPgUp);
      return 4;
    case 'D':
      w.keys.QueuedKey = ExtendedKey(scan::kPgDn);
      return 4;
    case 'H':
      w.keys.QueuedKey = ExtendedKey(scan::kHome);
      return 4;
    case 'F':
      return FeaturesMenu(w);
    case 'L': {
      auto& m = w.maps;
      // -1 means unlocked, any other value is the locked map's index. With CurrentMap 12 the first
      // L stores 12 and the next restores -1, even if another map has become current meanwhile.
      m.MapLock = m.MapLock == -1 ? m.CurrentMap : -1;
      int bottom = static_cast<int>(336 * w.display.AspectY);
      // Colour 15 frames the map while locked; colour 0 paints the same box out again.
      w.screen().Box(0, 0, 639, bottom, m.MapLock != -1 ? 15 : 0);
      return 0;
    }
    case 'C':
      return MapConfigMenu(w);
    case 'S':
      return ShowMenu(w);
    case 'P':
      return PlotsMenu(w);
    case 'M':
      return MileMarkersMenu(w);
    case 'O':
      return OverlaysMenu(w);
    default:
      return 0;
  }
}

// Codes 0 and 4 fall through to the default: for 4 the queued key does the work.
void MapAction(World& w, int action) {
  switch (action) {
    case 1:
      map::RedrawMap(w);
      break;
    case 2:
      map::PlotAllStations(w);
      break;
    case 3:
      map::PlotLabels(w);
      break;
    case 6:
      map::DrawBordersAndLabels(w);
      break;
    case 7:
      // The alternate map is drawn over this one without a new choice.
      map::SwapAlternateMap(w);
      // Must be set before RedrawMap, which would otherwise be free to choose a map afresh.
      w.maps.KeepChoice = true;
      map::RedrawMap(w);
      break;
    case 8:
      SaveCurrentView(w);
      break;
    case 9:
      if (map::LoadMapList(w) == map::ListLoad::kNotFound) map::LoadMapList(w);
      break;
    case 10: {
      // The redraw runs under the selection "none", and the operator's own is put back before the
      // traffic is plotted. An early exit added in between would leave "none" in force.
      std::string keep = w.map.SymbolSelection;
      w.map.SymbolSelection = "none";
      map::RedrawMap(w);
      w.map.SymbolSelection = keep;
      map::PlotTraffic(w);
      break;
    }
    default:
      break;
  }
}

}  // namespace kite::ui
