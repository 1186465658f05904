#pragma once
// FILE Replay: the history or backup file whose station records the track replay shows.
#include "station/world.h"

namespace kite::ui {
using namespace station;

// Lists the history files, asks for one (or a backup of BAKS), and hands its records to the
// track replay.
void ReplayDialog(World& w);
}  // namespace kite::ui
