#pragma once
// The local GPS and time sync.
#include <fstream>
#include <string>

namespace kite::gps {

struct LocalGpsState {
  // Set when a GGA or GLL fix has been taken: further GGA and GLL sentences are ignored and a
  // VTG is accepted. FixGood: the sentence in hand gave a good fix. Both are cleared before
  // each own-GPS line.
  float FixLock = 0;
  float FixGood = 0;
  // GPS menu "Timesync": the next GPS time field sets the program clock's minutes and seconds.
  float TimeSyncPending = 0;
  // MODES "WayPTS": waypoint sentences are plotted (not stored, starts on).
  float WaypointsOn = -1;
  // F6: the own station is QRT; its GPS course/speed text ends in "QRT".
  float OwnQrt = 0;
  // Own course in degrees, from the GPS course when moving, or from the heading sentence.
  float OwnHeading = 0;
  // Time of day of the last good fix.
  float LastGpsFixTime = 0;
  // GPS MODES "NMEAlog": the NMEA log is open and good sentences are written to it.
  float NmeaLog = 0;
  std::string NmeaLogName;
  std::ofstream NmeaLogFile;
};

}  // namespace kite::gps
