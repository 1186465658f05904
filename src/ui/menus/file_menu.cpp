// The FILE menu: loading, appending, emptying and saving the tables, replaying a history file,
// the "sOrt" of the status lines and stations, and leaving the program (Quit, and Escape at
// once), and the network sharing of the backup; DOS and Print belong to the file commands.
#include "persist/backup.h"
#include "station/errors.h"
#include "station/station_table.h"
#include "tnc/tnc_link.h"
#include "ui/backup_dialog.h"
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/menus/operating_menus.h"
#include "ui/pages.h"
#include "ui/prompts.h"
#include "ui/replay_dialog.h"
#include "ui/station_commands.h"

namespace kite::ui {

namespace {

void Save(World& w, const std::string&) { BackupDialog(w, "BK" + w.time.LocalDHM + ".BK", true); }

// The TNC gets the operator's own settings back, the tables are saved, and the program ends.
void Quit(World& w, const std::string&) {
  tnc::RestoreTnc(w);
  BackupDialog(w, "BACKUP.BK");
  throw QuitProgram{};
}

// Escape ends the program at once: no TNC restore and no question.
void EndAtOnce(World&, const std::string&) { throw QuitProgram{}; }

void New(World& w, const std::string&) {
  persist::ClearTables(w);
  ShowStatusPage(w);
}

// The network sharing of the backup: the master writes it to the shared path every period, the
// slave reads it back (a path of this computer such as "/mnt/share" keeps its small letters).
void NetworkSharing(World& w, const std::string&) {
  auto& s = w.settings;
  s.NetFileRole = AskKey(w, "Master, Slave, or None");
  if (s.NetFileRole == "M" || s.NetFileRole == "S") {
    s.NetFilePath = AskTypedText(w, "Path for NETWORK file (example D:)", s.NetFilePath);
    s.NetFilePeriod = AskNumber(w, "Enter update periodicity in Seconds", s.NetFilePeriod);
  } else {
    s.NetFilePath.clear();
  }
}

const MenuEntry kFile[] = {
    {"O", [](World& w, const std::string&) { SortCommand(w); }},
    {"S", Save},
    {"Q", Quit},
    {"\x1b", EndAtOnce},
    {"A", [](World& w, const std::string&) { LoadDialog(w, false); }},
    {"L", [](World& w, const std::string&) { LoadDialog(w, true); }},
    {"N", New},
    {"R", [](World& w, const std::string&) { ReplayDialog(w); }},
    {"E", NetworkSharing},
    {"D", [](World& w, const std::string&) { DosShell(w); }},
    {"P", [](World& w, const std::string&) { PrintMenu(w); }},
};

}  // namespace

void FileMenu(World& w) {
  RunMenu(w, "FILE:  Appnd, DOS, Ethrnet, Load, New, Print>, Quit(ESC), Replay, Save, sOrt", kFile);
}

}  // namespace kite::ui
