// Any bytes at all, in any length, go through the position decoders without a read outside the
// line (run under the sanitizers) and leave the header of the line as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "receive/compressed.h"
#include "receive/grid_square.h"
#include "receive/mic_e.h"
#include "receive/nmea.h"
#include "station/world.h"

namespace kite::receive {
namespace {

TEST(PositionDecoders, RandomInformationFieldsAreHandled) {
  std::mt19937 rng(20240514);
  const std::string prefixes[] = {"`",       "'",       "!/",      "[",       "$GPGGA,", "$GPRMC,",
                                  "$GPVTG,", "$GPWPL,", "$PGRMZ,", "$LCGLL,", "$HCHDM,"};
  station::World w(platform::HeadlessDevices({2024, 5, 14, 10, 0, 0}));
  w.stations.record[0] = "N0CALL    @141000z3859.11N/07629.11W-";
  for (int round = 0; round < 4000; ++round) {
    std::string header = "W1XYZ-9>GPSC25,WIDE*:";
    std::string info = prefixes[round % 11];
    int len = static_cast<int>(rng() % 150);
    for (int i = 0; i < len; ++i) {
      int kind = static_cast<int>(rng() % 4);
      char ch = kind == 0 ? ',' : static_cast<char>(kind == 1 ? '0' + rng() % 10 : rng() % 256);
      if (ch == '\r' || ch == '\n') ch = ' ';
      info += ch;
    }
    int c = static_cast<int>(header.size());
    std::string line = header + info;
    switch (round % 4) {
      case 0:
        DecodeMicE(w, "SUPRXW", line, c, round % 8 == 0 ? "Mic-b" : "Mic-E");
        break;
      case 1:
        DecodeCompressed(w, line.size() > 22 ? line[22] : '/', line, c);
        break;
      case 2:
        ParseGridSquare(w, line, c, "W1XYZ-9  ");
        break;
      default:
        w.localGps.FixLock = static_cast<float>(-(round % 3 == 0));
        if (round % 7 == 0) {
          std::string local = info;  // a line of the own GPS has no header
          DecodeNmea(w, local, 0, "W1XYZ-9  ");
        } else {
          DecodeNmea(w, line, c, "W1XYZ-9  ");
        }
        break;
    }
    ASSERT_EQ(line.substr(0, 7), "W1XYZ-9") << round;
    w.loop.LateFixTime = 0;
    w.loop.LateFixStation = -1;
  }
}

}  // namespace
}  // namespace kite::receive
