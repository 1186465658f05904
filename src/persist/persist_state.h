#pragma once
// Files of the installation tree and their state.
#include <array>
#include <string>

#include "station/fixed_text.h"

namespace kite::persist {

struct PersistState {
  bool ExplicitSave = false;  // FILE-Save and FILE-Quit: track history and log are saved too
  // Lines of each kind a backup load has stored so far; ClearTables resets them.
  int PathCount = 0, HourlyCount = 0, TrafficCount = 0, DxCount = 0;
  // The configuration line (1-based) at which reading stopped, 0 when the file was whole; the
  // settings from there on keep their defaults.
  int ConfigBadLine = 0;
  // The own backup ("BAKS\BACKUP.BK") was reloaded with every line read; until then the first
  // save of it keeps the file it replaces as BACKUP.OLD, once a run. A later save of the run
  // replaces what the run itself wrote, and keeps nothing.
  bool BackupReloadedWhole = false;
  bool OwnBackupSaved = false;
  // What the last backup load could not read ("BACKUP.BK: 80 of 81 lines loaded, line 81
  // unreadable"), empty when it read every line.
  std::string BackupProblem;
  std::string ReplayFile;  // the file the last replay answered: the next replay's default
  // The watch-point file as last read, and when it was last looked for (-1: never): moving
  // stations are tested against it many times a second.
  std::string WatchPoints;
  float WatchPointsLookedAt = -1;
};

}  // namespace kite::persist
