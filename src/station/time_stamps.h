#pragma once
// The time stamps of the PC clock (LocalDHM, LocalStamp, ZuluStamp), the age of a report's
// stamp, and the per-hour heard counts.
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::station {

// ZuluStamp "DDHHMMz" from a local day, hour and minute: UTC hour = local hour - TimeZone
// + DaylightSaving (the switch is -1 when on), with the day moved and wrapped at the month's
// end for `month` ("01".."12"); going back from the 1st gives the last day of the month before.
std::string ZuluStampOf(int day, int hour, int minute, const std::string& month, float time_zone,
                        float daylight_saving, int year = 2001);

// Rebuilds LocalDHM, LocalStamp and ZuluStamp from the clock.
void RebuildTimeStamps(World& w);

// Age in hours (0..48) of type character + 7-character stamp, against ZuluStamp.
float StampAge(const World& w, std::string_view type_and_stamp);

// One more packet heard this hour in an hourly line; saturates at code 127.
void CountHeard(HourlyLine& line);

// A new hour: every row 0..MaxStations+2 shifts right by one slot, row 0 gets the hour's
// character in front and the others a blank.
void RollHourly(World& w, int hour);

}  // namespace kite::station
