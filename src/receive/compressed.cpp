// Compressed positions: the base-91 position, course, speed and range rewritten as plain text.
#include "receive/compressed.h"

#include <cmath>

#include "map/projection.h"
#include "station/basic.h"
#include "station/position_text.h"

namespace kite::receive {

namespace {

constexpr const char* kOrigins = "/0000/BTxt/KITE/3333/KPC3/Pico/Trkr/Cngd/";
constexpr const char* kFixNames = "GLL fix8GGA fix6RMC fix";

// A base-91 digit: the character code less 33.
int Digit91(const std::string& line, int pos) {
  std::string ch = station::Mid(line, pos, 1);
  return ch.empty() ? 0 : static_cast<unsigned char>(ch[0]) - 33;
}

}  // namespace

void DecodeCompressed(station::World&, char table, std::string& line, int p) {
  // Overlay digits travel as the letters "a"-"j".
  if (table >= 'a' && table <= 'j') table = static_cast<char>('0' + (table - 'a'));

  // Only the first three base-91 digits of each coordinate are used.
  double lat =
      90.0 -
      (8281.0 * Digit91(line, p + 3) + 91.0 * Digit91(line, p + 4) + Digit91(line, p + 5)) / 4186.0;
  double lon =
      180.0 -
      (8281.0 * Digit91(line, p + 7) + 91.0 * Digit91(line, p + 8) + Digit91(line, p + 9)) / 2093.0;
  std::string position = station::FormatLatLon(lat, lon, table);
  std::string code = station::Mid(line, p + 11, 1);

  // Course and speed, or range, or nothing.
  std::string cs = station::Mid(line, p + 12, 1);
  int c = Digit91(line, p + 12);
  int s = Digit91(line, p + 13);
  int type = Digit91(line, p + 14);
  int origin = type & 7;
  int source = type & 24;
  std::string x, sep = "/";
  if (cs.empty() || cs == " ") {
    sep.clear();
  } else if (c == 90) {
    x = "Rng" + station::PadNumber(2.0 * std::pow(1.08, s), 4);
  } else if (c < 90) {
    x = station::PadNumber(c * 4.0, 3) + "/" + station::PadNumber(std::pow(1.08, s) - 1.0, 3);
  }
  // A GGA origin carries the altitude in the course and speed bytes.
  if (source == 16) x = "/A=" + station::PadNumber(std::pow(1.002, 91.0 * c + s), 6) + " ";

  std::string comment = station::Mid(line, p + 15);
  if (origin > 3 && source != 0)
    comment = station::Mid(kOrigins, 5 * origin + 1, 6) + (type > 63 ? "Good " : "Last ") +
              station::Mid(kFixNames, source - 7, 7) + comment;

  line = station::Left(line, p + 1) + position + code + x + sep + comment;
}

}  // namespace kite::receive
