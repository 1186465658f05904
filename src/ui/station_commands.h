#pragma once
#include "station/world.h"

namespace kite::ui {
// Delete: an own object asks whether to kill it from everyone's screen too, any other entry is
// deleted (station::KillStation).
void DeleteStation(station::World& w, int index);
// After "Are you Sure (Y)" answered "Y": deletes the entry and every older one.
void PurgeStations(station::World& w, int index);
// FILE "sOrt": the notice question, then status lines and stations ordered latest last.
void SortCommand(station::World& w);
}  // namespace kite::ui
