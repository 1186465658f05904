// The JUST menu: the symbol-group selection from the first letter of the answer; one symbol,
// a group, objects, special stations, or every station with only the marked ones labelled.
#include "ui/menus/just_menu.h"

#include "map/plot.h"
#include "ui/cursor_station.h"
#include "ui/notices.h"
#include "ui/pick_symbol.h"
#include "ui/prompts.h"

namespace kite::ui {

std::string JustMenu(World& w) {
  std::string k =
      AskKey(w, "JUST: 1sym, Active, Digis, HF,Icons, Mobles, Objs, Print, Spcl, VHF, WX");
  if (k.size() != 1) return {};
  std::string selection;
  switch (k[0]) {
    case '1':
      selection = PickSymbol(w);
      break;
    case 'A':
    case 'D':
    case 'H':
    case 'M':
    case 'N':
    case 'V':
    case 'W':
      selection = "Do" + k;
      break;
    case 'O':
      selection = "obj";
      break;
    case 'S':
      selection = "spcl";
      break;
    case 'I':
      // Every station passes; only the marked ones carry their label.
      map::JustMarkedLabels(w);
      RedrawMap(w);
      return {};
    case 'P':
      NotAvailable(w, "JUST Print");
      return {};
    default:
      return {};
  }
  if (selection.size() < 2) return {};
  map::JustSelection(w, selection);
  return selection;
}

}  // namespace kite::ui
