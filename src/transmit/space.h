#pragma once
// Satellite and meteor-scatter operation: the Autospace trigger, the expiry of a relayed
// report and the meteor-scatter timer, run by every housekeeping step.
#include "station/world.h"

namespace kite::transmit {

// The housekeeping step's satellite and meteor-scatter timers: a space station heard makes the
// status due soon (Autospace); a relayed report is forgotten after 10 minutes; in
// meteor-scatter operation the station sends in its quarter of the minute.
void SpaceStep(station::World& w);
// One meteor-scatter look: in the station's own quarter of the minute it sends its locator and
// status a few times over, on a share of the passes its duty cycle sets.
void MscatterStep(station::World& w);
// Meteor-scatter operation sends in quarter `sector` (1 NE .. 4 NW) of the minute, on `duty`
// percent of it.
void SetMscatterTiming(station::World& w, int sector, float duty);
// The quarter of the minute (1 to 4) that a time of day falls in.
int MinuteQuarter(float time_of_day);
// The sector a station at this position sends in (1 NE, 2 SE, 3 SW, 4 NW of 38 N 95 W; the
// longitude west positive).
int DefaultSector(double lat, double lon_west);
// The characters the meteor-scatter status carries for the beam heading (degrees: "0"-"9",
// then "A"-"Z") and the transmitter power (watts: "1"-"9").
char HeadingCharacter(double degrees);
char PowerCharacter(double watts);

}  // namespace kite::transmit
