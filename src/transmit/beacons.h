#pragma once
// The own beacons: the status and position reports on their decaying schedule.
#include <string>

#include "station/world.h"

namespace kite::transmit {

// The beacon pass of the housekeeping step (and of XMT-All): at midnight the schedules are
// based again on the new day; then, when transmitting is on or the operator forces it, the
// status and the position go out when they are due.
//
// The outgoing messages belong to the messaging subsystem, which stands on this one: its pass
// and its day change are handed in by the caller.
struct OutgoingMessages {
  void (*pass)(station::World&, const std::string& filter) = nullptr;
  void (*midnight)(station::World&) = nullptr;
};
void TransmitAll(station::World& w, const OutgoingMessages& messages = {});
// The own status when it is due (or forced by the operator's "X").
void StatusBeacon(station::World& w);
// The own position when it is due (or forced).
void PositionBeacon(station::World& w);
// A new status text: the status goes out now and its period starts again from 8 s.
void RestartStatus(station::World& w);
// The decaying period: `period` grows by `factor` (with a random share), capped at `cap` times
// the limit the path sets when `capped`; `next` becomes now + the new period.
void NextPeriod(station::World& w, float& period, double factor, double cap, bool capped,
                float& next);
// The number of digipeater hops of a path (" VIA WIDE,WIDE" is 2, "WIDE3-3" counts 3).
int PathHops(const std::string& path);
// The longest period the current path allows (600 s for one hop, 450 s a hop for more).
float PeriodLimit(const station::World& w);

// The compressed position of a record from column 27 on: symbol table, latitude, longitude,
// symbol code, the course/speed or range characters, and the comment.
std::string CompressedPosition(station::World& w, const station::StationRecord& r);
// The six-character locator of a position (north and west positive), sub-square in small
// letters ("FM18lw").
std::string GridLocatorOf(double lat, double lon);
// The position text of the own station as the next beacon sends it (the fixed-station form
// "=" + position, or type, time stamp and position; grid and compressed forms by the settings).
// `start` is where the position begins in it (2 or 9). The own record's time stamp is renewed
// for the fixed-station form.
std::string PositionText(station::World& w, int& start);

}  // namespace kite::transmit
