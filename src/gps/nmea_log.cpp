// The NMEA log: opening, writing and closing the file of accepted GPS sentences.
#include "gps/nmea_log.h"

#include "gps/local_gps.h"
#include "station/basic.h"
#include "station/notice_sink.h"

namespace kite::gps {

void CloseNmeaLog(station::World& w) {
  auto& g = w.localGps;
  // The flag is cleared even if no file is open, so calling this twice does no harm.
  if (g.NmeaLogFile.is_open()) g.NmeaLogFile.close();
  g.NmeaLog = 0;
}

void NmeaLogToggle(station::World& w) {
  auto& g = w.localGps;
  if (g.NmeaLog != 0) {
    ShowStatusBox(w, "CLOSING FILE " + g.NmeaLogName, 14);
    station::AlertTone(w, 2);
    CloseNmeaLog(w);
    return;
  }
  // Characters 3 to 6 of the stamp form the name and the first two its extension: a stamp
  // beginning "141530" gives "NMEA1530.14".
  std::string stamp = w.time.LocalStamp;
  std::string file = "NMEA" + station::Mid(stamp, 3, 4) + "." + station::Left(stamp, 2);
  g.NmeaLogName = "logs\\" + file;
  ShowStatusBox(w, "OPENING NMEA FILE: " + g.NmeaLogName, 14);
  station::AlertTone(w, 2);
  // Truncating means that a second log with the same name replaces the first.
  g.NmeaLogFile.open(w.DataDir + "/LOGS/" + file, std::ios::out | std::ios::trunc);
  // A failed open leaves the flag at 0, so WriteNmeaLog drops its sentences and the next toggle
  // tries to open again.
  g.NmeaLog = g.NmeaLogFile.is_open() ? -1 : 0;
}

void WriteNmeaLog(station::World& w, const std::string& key, const std::string& sentence) {
  auto& g = w.localGps;
  if (g.NmeaLog == 0 || !g.NmeaLogFile.is_open()) return;
  g.NmeaLogFile << key << sentence << "\r\n";
  // Flushed per sentence, so the lines already written do not depend on a later CloseNmeaLog.
  g.NmeaLogFile.flush();
}

}  // namespace kite::gps
