#pragma once
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/world.h"

namespace kite::core {

// The whole program: devices from the options, start-up, the main loop, a clean ending.
// Returns the process exit status.
int RunStation(const std::vector<std::string>& args);

// The ending every way out shares (quit, signal, closed window, --exit-after): what must reach
// the disk is written, and the screen files the options ask for.
void CleanShutdown(World& w, const Options& o);

}  // namespace kite::core
