#pragma once
#include "station/world.h"

namespace kite::ui {
using namespace station;
// Takes the pending key: the mouse's, else the keyboard's without waiting; a queued key takes
// precedence. The key is put in capitals and remembered as LastKey. False when there is none.
bool TakeKey(World& w);
// Runs the command of the pending key to completion (one per main-loop pass); false when no
// key was pending.
bool DispatchKey(World& w);
}  // namespace kite::ui
