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
};

}  // namespace kite::persist
