#pragma once
// The main loop and its clock-driven step.
#include <vector>

#include "station/world.h"

namespace kite::app {
using namespace station;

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

// The clock-driven step, run every 4.5 to 5.5 seconds: each subsystem's own part in a fixed
// order (time stamps, the shared backup, NETCON, the hour, the alarm, the screen saver and the
// operator's presence, the beacons and the status box, the acknowledgement repeat, the log, the
// fading, the space timers).
void Housekeeping(World& w);
// A change of the clock hour: the path filter relaxes, the hourly counts roll over, and the
// receive subsystem cancels an old DF report and marks the traffic list.
void HourTick(World& w);

}  // namespace kite::app
