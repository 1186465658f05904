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
  // Morse announcements of new lines and spots (CONTROLS-Cw Enable/Disable).
  float CwStatusNotice = 0;
};

}  // namespace kite::transmit
