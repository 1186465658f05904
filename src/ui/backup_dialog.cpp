// The dialogues of the backup: the name question of saving and quitting, and the reload
// question of FILE Load and Appnd.
#include "ui/backup_dialog.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "map/map_draw.h"
#include "persist/backup.h"
#include "station/basic.h"
#include "station/errors.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace fs = std::filesystem;

void BackupDialog(World& w, const std::string& offered, bool explicit_save) {
  w.screen().ClearRow(w.display.PromptRow);
  persist::SaveBackupAs(
      w, AskText(w, "Enter filename (B=BACKUP, or T for TRAFFIC.HST) ", offered, true),
      explicit_save);
}

int ShowFileListing(World& w, const std::string& directory, int row) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(persist::InstallPath(w, directory + "\\"), ec), end;
       !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().filename().string()[0] != '.')
      names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  const int last = w.display.PromptRow - 4;
  auto& scr = w.screen();
  for (std::size_t i = 0; i < names.size() && row <= last; ++i) {
    scr.PrintAt(row, 1 + static_cast<int>(i % 5) * 16, Left(names[i], 15), 7);
    if (i % 5 == 4) ++row;
  }
  if (names.size() % 5 != 0) ++row;
  return row;
}

void LoadDialog(World& w, bool clear_first) {
  w.screen().Clear();
  ShowFileListing(w, "BAKS", 1);
  std::string answer = AskText(w, "File to reload (B for BACKUP, T for TRAFFIC.HST):", "");
  if (answer == "B") answer = "BACKUP.BK";
  if (answer == "T") answer = "\\KITE\\HSTS\\TRAFFIC.HST";
  if (!answer.empty()) {
    w.error.CurrentFileName = answer;
    // The tables are emptied only for a file that is there: a name mistyped keeps them.
    if (clear_first && persist::BackupExists(w, answer)) persist::ClearTables(w);
    Guarded(w, [&] { persist::LoadBackup(w, answer); });
  }
  if (w.display.DisplayMode != "READ") map::DrawMap(w);
}

}  // namespace kite::ui
