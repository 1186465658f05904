// The FILE menu: its "sOrt" entry orders the status lines and stations; the other entries
// belong to the file commands.
#include "station/station_table.h"
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/menus/pending.h"
#include "ui/station_commands.h"

namespace kite::ui {

namespace {
const MenuEntry kFile[] = {
    {"O", [](World& w, const std::string&) { SortCommand(w); }},
    {"ADEHLNPQRS\x1b", FileCommand},
};
}  // namespace

void FileMenu(World& w) {
  RunMenu(w, "FILE:  Appnd, DOS, Ethrnet, Load, New, Print>, Quit(ESC), Replay, Save, sOrt", kFile);
}

}  // namespace kite::ui
