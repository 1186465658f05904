#pragma once
#include <string>

#include "station/world.h"

namespace kite::persist {
// Reloads the tables from a backup file (completed with "BAKS" and "BK"), merging into what
// they hold; a file that cannot be opened raises a file-not-found error.
bool LoadBackup(station::World& w, const std::string& file_name);
// Empties the tables (FILE-New, and before FILE-Load).
void ClearTables(station::World& w);
// Writes all tables to a backup file ("BAKS\BACKUP.BK" and the like, in the installation
// tree); then the track history and the log. False when nothing was saved: a failed save is
// reported on the screen and the standard error and leaves the previous file as it was. The
// first save of the own backup in a run that did not reload it whole keeps the file it
// replaces as "BAKS\BACKUP.OLD".
bool SaveBackup(station::World& w, const std::string& file_name);
// The save of the file name answered in the save and quit dialogue: "B" the backup, "T" the
// traffic history, any other name completed with "BAKS" and "BK"; an empty answer saves
// nothing. Any file but the backup also saves the track history and the log.
bool SaveBackupAs(station::World& w, const std::string& answer);
// The file of the installation tree a station file name stands for: "\" separates
// directories, a drive or a leading "\KITE\" names the tree itself, and each directory or file
// is found in any case of letters. Never leaves the tree.
std::string InstallPath(const station::World& w, const std::string& name);
}  // namespace kite::persist
