#pragma once
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;
// Takes the pending key: the mouse's, else the keyboard's without waiting; a queued key takes
// precedence. The key is put in capitals and remembered as LastKey. False when there is none.
bool TakeKey(World& w);
// Runs the command of the pending key to completion (one per main-loop pass), then refreshes
// the notices; false when no key was pending.
bool DispatchKey(World& w);
// Runs the command of one key (in capitals) by the dispatch order.
void RunCommandKey(World& w, const std::string& key);
// The notices refreshed after every command.
void NoticesAfterCommand(World& w);
}  // namespace kite::ui
