#pragma once
#include <string>

#include "station/world.h"

namespace kite::app {
using namespace station;

// Creates the screen, reads the configuration and backup, draws the map, opens the ports.
void Startup(World& w, const std::string& command_line);

// One pass of the main loop, in its fixed order.
void MainLoopPass(World& w);

// Runs passes until the program is to end: a quit, a stop request (signal, closed window), or
// `exit_after` seconds of program time (negative: no limit). Returns the exit status.
int RunMainLoop(World& w, double exit_after);

// How long the loop sleeps when a pass found nothing to do.
inline constexpr double kIdleSleep = 0.02;

}  // namespace kite::app
