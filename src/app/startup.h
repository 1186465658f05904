#pragma once
#include <string>
#include <vector>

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

// A pass that found nothing to do sleeps until the loop's next duty (the housekeeping step, a
// held fix, a scripted key, a port's timed input or reopening, the end of the run) or until
// input comes (the window's events, the TNC port's and a gpsd daemon's descriptors). This is
// how long before that it is woken; never less than this.
double IdleWaitSeconds(World& w, std::vector<int>& fds);
// A duty of the time of day is woken this much after it is due, so that its test of "more than
// so many seconds since" holds at the wake.
inline constexpr double kDutyMargin = 0.01;

}  // namespace kite::app
