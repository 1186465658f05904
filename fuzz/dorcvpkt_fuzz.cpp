// Any bytes as TNC lines through the receive path the program takes (receive::ReceiveLine): no
// crash, no undefined behaviour, no read outside a text. The first byte chooses the switches.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/devices.h"
#include "receive/receive_line.h"
#include "station/world.h"

namespace {

void Configure(kite::station::World& w, std::uint8_t bits) {
  auto& s = w.settings;
  s.OtherFilter = (bits & 1) ? -1 : 0;
  s.SpaceMode = (bits & 2) ? -1 : 0;
  s.TncType = (bits & 4) ? "-1" : "0";
  s.GpsOnTncPort = (bits & 8) ? -1 : 0;
  s.DfUnitType = (bits & 16) ? 66 : 0;
  s.RelayKey = (bits & 32) ? ",ZDIGI" : "";
  s.SpecialMode = (bits & 64) ? -1 : 0;
  s.UltimeterOnTncPort = (bits & 128) ? -1 : 0;
  w.stations.IgnoreFilter = bits & 2;
  w.stations.RadarRange = (bits & 4) ? 1 : 0;
  w.stations.PosFilterFine = bits & 8;
  w.display.DisplayMode = (bits & 16) ? "VIEW" : " MP";
  w.stations.record[0] = "N0CALL    @010000z3900.00N/07700.00W-";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kite::station::World w(kite::platform::HeadlessDevices({2024, 3, 15, 12, 0, 0}));
  Configure(w, data[0]);
  std::string all(reinterpret_cast<const char*>(data + 1), size - 1);
  // Lines end at a carriage return, as the TNC sends them; a line feed is dropped on the way.
  std::string line;
  for (char ch : all) {
    if (ch == '\r') {
      kite::receive::ReceiveLine(w, line);
      line.clear();
    } else if (ch != '\n') {
      line += ch;
    }
  }
  kite::receive::ReceiveLine(w, line);
  return 0;
}
