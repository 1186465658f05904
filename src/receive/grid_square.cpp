// Grid-square positions: a locator turned into the position columns of a record.
#include "receive/grid_square.h"

#include <cmath>

#include "map/projection.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "station/position_text.h"

namespace kite::receive {

GridPosition ParseGridSquare(station::World& w, const std::string& line, int p,
                             const std::string& key) {
  w.error.ErrorContext = "Inside parseGdSq";
  GridPosition out;
  // A short line is completed from a harmless locator.
  std::string a = station::UCase(station::Mid(line, p + 1, 8));
  if (a.size() < 8) a += station::Mid("[JJ55LL]", static_cast<int>(a.size()) + 1);

  // Field, then square; longitudes grow westward.
  double west = 180.0 - 20.0 * (a[1] - 65);
  double north = -90.0 + 10.0 * (a[2] - 65);
  bool valid = station::IsDigit(a[3]) && station::IsDigit(a[4]);
  if (valid) {
    west -= 2.0 * (a[3] - '0');
    north += a[4] - '0';
  }

  // Two characters of the call spread the stations of one square.
  double x = station::CodeAt(key, 4) - 65;
  double y = station::CodeAt(key, 2) - 48;
  bool four = a[5] == ']' || a[5] == ' ';
  if (four) {
    west -= x / 27.0;
    north += y / 44.0;
    out.symbol = 'q';
  } else {
    if (a.substr(5, 2) < "AA") valid = false;
    west = west - (a[5] - 65) * 5.0 / 60.0 - 0.005;
    north = north + (a[6] - 65) * 2.5 / 60.0 + 0.005;
    west -= x / 600.0;
    north += y / 1300.0;
    out.symbol = 'G';
  }

  if (valid && std::fabs(north) < 90 && std::fabs(west) < 180) {
    std::string t = station::FormatLatLon(north, west, '/');
    if (w.tx.CwStatusNotice != 0) station::MorseNotice(w, station::Mid(line, p + 2, 4));
    // The text claims no more precision than the locator has.
    if (four) {
      t.replace(5, 2, "  ");
      t.replace(15, 2, "  ");
    } else {
      t.replace(3, 4, " .  ");
      t.replace(13, 4, " .  ");
    }
    out.position = t;
  }
  w.error.ErrorContext = "GS done";
  return out;
}

}  // namespace kite::receive
