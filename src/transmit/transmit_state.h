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
  // CW notices and the space-relay note of the receive path.
  bool CwStatusNotice = false;
  bool SpaceRelayed = false;
  float SpaceRelayedTime = 0;
};

}  // namespace kite::transmit
