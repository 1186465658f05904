// The FEATURES menu: which kinds of map lines and labels are drawn.
#include "map/map_draw.h"
#include "station/basic.h"
#include "ui/menus/maps.h"
#include "ui/prompts.h"

namespace kite::ui {

// Changes one map feature by key and returns a code for the outcome: 0 for an empty or unlisted
// key, 2 when callsigns or headings end up on, 3 after the label colour question, else 1. Toggling
// takes 0 to -1 and any other value to 0.
int FeaturesMenu(World& w) {
  auto& m = w.maps;
  auto toggle = [](int& f) { f = f == 0 ? -1 : 0; };
  std::string k =
      AskKey(w, "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water");
  char c = k.empty() ? '\0' : k[0];
  switch (c) {
    case 'A':
      toggle(m.FeatureAll);
      // Switching on also sets borders, callsigns and headings; switching off clears water and
      // roads but leaves those three as they are. FeatureRail keeps its value both ways.
      if (m.FeatureAll != 0) {
        m.FeatureWater = m.FeatureRoads = m.FeatureBorders = m.FeatureCalls = m.FeatureHeadings =
            -1;
        map::ResetLabelColour(w);
        m.FeatureDim = 0;
      } else {
        m.FeatureWater = m.FeatureRoads = 0;
      }
      return 1;
    case 'B':
      toggle(m.FeatureBorders);
      return 1;
    case 'C':
      CallsignFormatsMenu(w);
      return m.FeatureCalls != 0 ? 2 : 1;
    case 'D':
      toggle(m.FeatureDim);
      return 1;
    case 'H':
      toggle(m.FeatureHeadings);
      return m.FeatureHeadings != 0 ? 2 : 1;
    case 'L': {
      float c2 = AskNumber(w, "Enter Color (0-7)", static_cast<float>(map::PlaceLabelColour(w)));
      map::ChooseLabelColour(w, static_cast<int>(Int(c2)));
      return 3;
    }
    case 'R':
      toggle(m.FeatureRoads);
      return 1;
    case '*':
      toggle(m.FeatureRail);
      return 1;
    case 'W':
      toggle(m.FeatureWater);
      return 1;
    default:
      return 0;
  }
}

}  // namespace kite::ui
