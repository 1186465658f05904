#pragma once
// The own GPS on the TNC port: which lines are its sentences, the checksum, the program clock
// set from GPS time, the own course and speed display and the end of a fix on a switched port.
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::gps {

// A sentence "$..*hh" whose two hex digits after the last "*" (trailing blanks allowed) differ
// from the exclusive-or of the characters between "$" and "*". A sentence without them passes.
bool NmeaChecksumOk(std::string_view sentence);

// The line is the own GPS's: GPS lines are expected on the TNC port and not suspended, it begins
// with "$" and its 7th character is ","; while a fix is being held only a new fix (GGA, GLL,
// RMC), since the held fix's VTG has a step of its own.
bool LocalGpsLineDue(station::World& w, const std::string& line);

// The program clock takes the minutes and seconds of a UTC time field "hhmmss" (the hour and so
// the time-zone offset stay); the operating system's clock is not touched.
void SyncClockToGps(station::World& w, const std::string& utc_time);

// GPS menu "Timesync": the next GPS time field of the own GPS sets the clock's minutes and
// seconds.
void RequestTimeSync(station::World& w);
// While a time sync is pending, every housekeeping tick says so in the top-line notice area.
void ShowTimeSyncWait(station::World& w);
// Lets a held fix go: the line was quiet too long, or the held fix was applied.
void ReleaseFixLock(station::World& w);
// The own heading the operator entered (degrees true), which DF bearings are taken from.
void SetOwnHeading(station::World& w, float degrees);

// What a decoded sentence leaves for the own GPS's display.
struct SentenceOutcome {
  std::string name;    // "GGA", "RMC", ...
  bool own = false;    // the own station's sentence
  std::string course;  // three characters, when course and speed were read
  std::string speed;   // three characters, knots
};
// The own course and speed display, the end of a fix on a switched port and the VIEW frame.
void FinishSentence(station::World& w, const SentenceOutcome& s);

// The own course and speed in the upper-left area: course, degree sign, whole miles (or
// kilometres) per hour as three digits, and the unit; nothing when the speed is 0.
std::string OwnCourseSpeedText(station::World& w, const std::string& course,
                               const std::string& knots);

// The status box at the top right (a longer text reaches further left).
void ShowStatusBox(station::World& w, const std::string& text, int colour);

}  // namespace kite::gps
