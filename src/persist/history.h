#pragma once
// The track history, log and traffic-watch files.
#include <istream>
#include <string>
#include <vector>

#include "station/world.h"

namespace kite::persist {
// Writes the track memory to a history file ("HSTS\TK" + day, hour and minute) when logging is
// on or the save was asked for by name; otherwise drops its 10 oldest lines.
void SaveTrack(station::World& w);
// Writes the log to a log file ("LOGS\BL" + day, hour and minute) when logging is on or the
// save was asked for by name.
void SaveLog(station::World& w);
// Tests a moving station's record against the watch points of "HSTS\TRAFFIC.HST": a point
// passed on its watched course becomes an own object reporting the passage.
void TrafficWatch(station::World& w, const std::string& record);

// The names the track history and the log are saved under now.
std::string HistoryFileName(const station::World& w);
std::string LogFileName(const station::World& w);
// The station records of a history file (every line) or of a backup (its "p," lines), in
// order, for a replay; false when the file held more than a replay takes (the first ones are
// kept).
bool ReadReplayRecords(std::istream& in, bool backup, std::vector<station::StationRecord>& out);

enum class ReplayOpened { kRecords, kNmeaLogOpen, kFileError };
// The file a replay answer names ("TK211405" a history file of HSTS, a name ending in "BK" a
// backup of BAKS), read for the track replay; the answer is the next replay's default. An open
// NMEA log is closed first by the operator, so a file is never replayed while one is written.
ReplayOpened OpenReplay(station::World& w, const std::string& answer,
                        std::vector<station::StationRecord>& records);
}  // namespace kite::persist
