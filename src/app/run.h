#pragma once
#include <string>
#include <vector>

#include "app/command_line.h"
#include "station/world.h"

namespace kite::app {
using namespace station;

// The whole program: devices from the options, start-up, the main loop, a clean ending.
// Returns the process exit status.
int RunStation(const std::vector<std::string>& args);

// The ending every way out shares (quit, signal, closed window, --exit-after): what must reach
// the disk is written, and the screen files the options ask for. False when the backup it
// saves could not be written.
bool CleanShutdown(World& w, const Options& o);

}  // namespace kite::app
