#pragma once
// Own beacons, objects, housekeeping and Morse state.
#include <string>

namespace kite::transmit {

struct TransmitState {
  // Own beacon schedule (seconds of the day) and periods.
  float NextPositTime = 0, NextStatusTime = 0, NextObjectTime = 0;
  float PositPeriod = 60, StatusPeriod = 60;
  float LastTxTime = 0;
  std::string ModeLetter;
  // Morse alerts: CONTROLS-Cw Enable/Disable (announce new lines in CW).
  float CwStatusNotice = 0;
  // FORMATS "Mscatter": meteor-scatter operation (adds FULL ON to the TNC initialisation).
  float MeteorScatterMode = 0;
};

}  // namespace kite::transmit
