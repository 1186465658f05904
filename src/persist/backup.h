#pragma once
#include <string>

#include "station/world.h"

namespace kite::persist {
// Reloads the tables from a backup file (completed with "BAKS" and "BK"), merging into what
// they hold; a file that cannot be opened raises a file-not-found error.
bool LoadBackup(station::World& w, const std::string& file_name);
// True when the file LoadBackup would read for this name is there to be read.
bool BackupExists(const station::World& w, const std::string& file_name);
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
// nothing. Any file but the backup, and any file of an explicit save (FILE-Save), also saves
// the track history and the log.
bool SaveBackupAs(station::World& w, const std::string& answer, bool explicit_save = false);
// The file of the installation tree a station file name stands for: "\" separates
// directories, a drive or a leading "\KITE\" names the tree itself, and each directory or file
// is found in any case of letters. Never leaves the tree.
std::string InstallPath(const station::World& w, const std::string& name);
// The file a station file name stands for: a file of the network-sharing directory when the
// shared path is a directory of this computer ("/mnt/share" + "\BACKUP.BK"), else the file of
// the installation tree.
std::string FilePath(const station::World& w, const std::string& name);
bool IsSharedFile(const station::World& w, const std::string& name);

// For the savers of the station's files: the directory of a file to be written is there (the
// tree's own BAKS, HSTS and LOGS are made again when missing); false, said on the screen and
// the standard error, when it is not.
bool FileDirectoryReady(station::World& w, const std::string& name, const std::string& path);
// Replaces a file whole (the old one stays until the new one is complete); false, said on the
// screen and the standard error, when it could not be written.
bool WriteStationFile(station::World& w, const std::string& name, const std::string& path,
                      const std::string& text);
// What a failed save tells the operator: the previous file stays as it was.
void SaveFailed(station::World& w, const std::string& name, const std::string& why);
}  // namespace kite::persist
