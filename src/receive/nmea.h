#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

// The field pointer of one sentence: `f` is the 1-based position of the current field's first
// character; `own` says the sentence is the own station's.
struct NmeaFields {
  const std::string& line;
  int f = 1;
  bool own = false;
};

// Moves the pointer to the character after the next ","; false when the pointer was not within
// 1..138 (then "NoComma?" and the pointer 1), when no "," follows, or when the new field is
// empty or missing.
bool NextField(station::World& w, NmeaFields& n);

// Four fields (latitude, N/S, longitude, E/W) as "DDMM.hhN/DDDMM.hhW"; `ok` false when a field
// is missing, too short or a hemisphere letter is wrong.
std::string ReadLatLon(station::World& w, NmeaFields& n, bool& ok);

// One field, the UTC time: "@" + the day of ZuluStamp + hhmm + "z", or "*******/" when the field
// is missing. A pending clock sync of the own GPS takes its minutes and seconds.
std::string ReadGpsTime(station::World& w, NmeaFields& n);

// A raw NMEA sentence whose "$" is at p + 1 of the line (p is the header's ":" for a packet, 0
// for a local line) for station key `key` (call padded to 9). Builds CandidateRecord and asks
// for it to be applied: RMC at the end of this receive step, GGA, GLL and WPL held for their
// course sentence; a fix still held is released first, to be applied before the new one. The
// station (or waypoint) of the key is created when the table has none.
void DecodeNmea(station::World& w, std::string& line, int p, const std::string& key);

// One sentence of the own GPS: the fix flags are cleared, the own station is current and the
// sentence is decoded with the own call.
void LocalGpsLine(station::World& w, std::string& line);

// The fix requests a sentence left, through the station update: a released held fix (or a
// local one) for OwnFixStation, then the held fix whose course sentence has come (LateFixNow).
void ApplyFixRequests(station::World& w);

}  // namespace kite::receive
