#pragma once
// The transmit subsystem's parts of the housekeeping step: the status box with its countdowns,
// the pending query, the missing-digipeat warning and the mode notice, and the NETCON cycle.
#include <string>

#include "station/world.h"
#include "transmit/beacons.h"

namespace kite::transmit {

// The label followed by two characters for the time left until `due`: the seconds below a
// minute ("S59"), the minutes below ten ("S1m"), a tens symbol and the minute's last digit
// above, "--" once overdue.
std::string Countdown(station::World& w, const std::string& label, float due);

// The status box and the notices that go with it: the countdowns to the next transmissions
// (a pending query is sent here), the local time, the page header's time stamp, the GPS time
// wait, the missing-digipeat warning and the mode notice. Nothing while the screen dozes.
void StatusBoxRefresh(station::World& w);

// The NETCON cycle: every cycle period the next live object from the cycle's index on is sent
// at once, one a step, the index wrapping to the first station past the last. Returns the
// station sent, -1 for none.
int NetconStep(station::World& w);

}  // namespace kite::transmit
