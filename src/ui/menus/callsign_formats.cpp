// The CALLSIGN FORMATS menu: what the station labels show.
#include "ui/menus/maps.h"
#include "ui/prompts.h"

namespace kite::ui {

// Switches the labels on before asking, so every answer but N, even an empty or unlisted one,
// leaves them shown. The other listed letters also pick the LabelFormat, while N hides the labels
// and keeps the format.
void CallsignFormatsMenu(World& w) {
  auto& m = w.maps;
  m.FeatureCalls = -1;
  std::string k = AskKey(w, "CALLSIGN FORMATS:  Callsigns, Baro, Temps, Winds, Spd/alt, None");
  char c = k.empty() ? '\0' : k[0];
  switch (c) {
    case 'C':
      w.settings.LabelFormat = 0;
      break;
    case 'W':
      w.settings.LabelFormat = 1;
      break;
    case 'T':
      w.settings.LabelFormat = 9;
      break;
    case 'B':
      w.settings.LabelFormat = 8;
      break;
    case 'S':
      w.settings.LabelFormat = 3;
      break;
    case 'N':
      m.FeatureCalls = 0;
      break;
    default:
      break;
  }
}

}  // namespace kite::ui
