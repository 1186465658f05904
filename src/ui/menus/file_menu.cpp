// The FILE menu: leaving the program (Quit, and Escape at once), saving the tables, and the
// "sOrt" of the status lines and stations; the other entries belong to the file commands.
#include "persist/backup.h"
#include "station/errors.h"
#include "station/station_table.h"
#include "tnc/tnc_link.h"
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/menus/pending.h"
#include "ui/prompts.h"
#include "ui/station_commands.h"

namespace kite::ui {

namespace {

// The name question of FILE-Save and FILE-Quit, and the save of the file answered.
void BackupDialog(World& w, const std::string& offered) {
  w.screen().ClearRow(w.display.PromptRow);
  persist::SaveBackupAs(
      w, AskText(w, "Enter filename (B=BACKUP, or T for TRAFFIC.HST) ", offered, true));
}

void Save(World& w, const std::string&) { BackupDialog(w, "BK" + w.time.LocalDHM + ".BK"); }

// The TNC gets the operator's own settings back, the tables are saved, and the program ends.
void Quit(World& w, const std::string&) {
  tnc::RestoreTnc(w);
  BackupDialog(w, "BACKUP.BK");
  throw QuitProgram{};
}

// Escape ends the program at once: no TNC restore and no question.
void EndAtOnce(World&, const std::string&) { throw QuitProgram{}; }

const MenuEntry kFile[] = {
    {"O", [](World& w, const std::string&) { SortCommand(w); }},
    {"S", Save},
    {"Q", Quit},
    {"\x1b", EndAtOnce},
    {"ADELNPR", FileCommand},
};

}  // namespace

void FileMenu(World& w) {
  RunMenu(w, "FILE:  Appnd, DOS, Ethrnet, Load, New, Print>, Quit(ESC), Replay, Save, sOrt", kFile);
}

}  // namespace kite::ui
