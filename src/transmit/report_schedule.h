#pragma once
// How the rest of the station moves the own reports' schedule: a query answered, a changed
// bearing or weather, the operator back at the keyboard, the own packet heard through a space
// station. The schedule itself is the beacon pass's.
#include "station/world.h"

namespace kite::transmit {

enum class OwnReport { kPosition, kStatus };

// The own report goes out `in` seconds from now (0: at the next beacon pass); a `period`
// above 0 also becomes its period, from which its decay goes on.
void ReportSoon(station::World& w, OwnReport report, float in, float period = 0);

// The position goes out at the next beacon pass and its decay starts again from `period`,
// whatever it is (the devices' transmit rate answered).
void RestartPositionReports(station::World& w, float period);
// A manual weather entry: both reports go out at the next beacon pass and decay again from
// 15 s, and the entry's time is kept.
void WeatherEntered(station::World& w);

// Space operation (again): the own packet has not yet come back through a space station.
void AwaitSpaceRelay(station::World& w);
// The letter of the operator's last sub-menu choice ("G" after a find).
void NoteMenuChoice(station::World& w, char letter);

// The own packet came back through a space station: the success is noted for the status box
// and the space step, and both reports slow to the longest period.
void SpaceRelayedNow(station::World& w);

}  // namespace kite::transmit
