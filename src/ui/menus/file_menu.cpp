// The FILE menu: its "sOrt" entry orders the status lines and stations; the other entries
// belong to the file commands.
#include "station/station_table.h"
#include "ui/menus/menus.h"
#include "ui/menus/pending.h"
#include "ui/prompts.h"

namespace kite::ui {

void FileMenu(World& w) {
  std::string k =
      AskKey(w, "FILE:  Appnd, DOS, Ethrnet, Load, New, Print>, Quit(ESC), Replay, Save, sOrt");
  if (k == "O")
    SortTables(w);
  else if (!k.empty())
    FileCommand(w, k);
}

}  // namespace kite::ui
