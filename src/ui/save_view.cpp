// The MAPS menu's view save: the current centre and range kept in a preset slot.
#include "ui/save_view.h"

#include "map/view.h"
#include "ui/prompts.h"

namespace kite::ui {

void SaveCurrentView(World& w) {
  std::string reply = AskText(w, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9", "");
  std::size_t at = reply.find_first_of("3579");
  if (at == std::string::npos) return;
  station::SavedView* slot = map::PresetSlot(w, reply[at] - '0');
  if (!slot) return;
  *slot = {w.map.CenterLat, w.map.CenterLon, w.map.ViewRange};
}

}  // namespace kite::ui
