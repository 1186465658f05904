#pragma once
// The dialogues of the backup: the name question of saving and quitting, and the reload
// question of FILE Load and Appnd with its listing of the backup directory.
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;

// The name question of FILE-Save and FILE-Quit, with the name offered, and the save of the
// file answered ("B" the backup, "T" the watch-point file "\KITE\HSTS\TRAFFIC.HST"); an
// explicit save (FILE-Save) also writes the track history and the log.
void BackupDialog(World& w, const std::string& offered, bool explicit_save = false);
// The reload question after a listing of the backup directory; a file named is loaded,
// merged into the tables (`clear_first` false, FILE Appnd) or in place of them (FILE Load).
void LoadDialog(World& w, bool clear_first);
// The files of a directory of the installation tree ("BAKS", "HSTS"), listed from a row of
// the text screen, five names a row; returns the row after the listing.
int ShowFileListing(World& w, const std::string& directory, int row);
}  // namespace kite::ui
