#pragma once
// The NMEA log: the accepted GPS sentences, one per line, in "LOGS\NMEA" + hhmm + "." + dd.
#include <string>

#include "station/world.h"

namespace kite::gps {

// GPS MODES "NMEAlog": closes an open NMEA log, or opens a new one named from LocalStamp.
void NmeaLogToggle(station::World& w);
// Appends the station key and the sentence to the open log.
void WriteNmeaLog(station::World& w, const std::string& key, const std::string& sentence);
// Closes the log if it is open (a backup save does).
void CloseNmeaLog(station::World& w);

}  // namespace kite::gps
