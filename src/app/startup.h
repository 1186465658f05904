#pragma once
// Start-up: the tables, screen, configuration, backup and ports brought up in order.
#include <string>

// The main loop that start-up leads into.
#include "app/main_loop.h"
#include "station/world.h"

namespace kite::app {
using namespace station;

// Creates the screen, reads the configuration and backup, draws the map, opens the ports.
void Startup(World& w, const std::string& command_line);

// Start-up or a pass that cannot go on says why on the screen and the standard error, and the
// program ends with a failing status.
void CannotGoOn(World& w, const std::string& reason);

}  // namespace kite::app
