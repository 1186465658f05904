#pragma once
// Own beacons, objects, housekeeping and Morse state.
#include <string>

namespace kite::transmit {

struct TransmitState {
  // Own beacon schedule (seconds of the day) and periods: each period starts short and grows
  // after every beacon, up to the limit the path sets.
  float NextPositTime = 0, NextStatusTime = 0, NextObjectTime = 0;
  float PositPeriod = 30, StatusPeriod = 300;
  float LastTxTime = 0;
  // The position text last sent: a change of position or comment restarts fast reporting.
  std::string LastPosit;
  // The own six-character locator, worked out again before every position beacon.
  std::string GridLocator;
  // Time of day of the last beacon pass: a smaller time means midnight passed.
  float LastTransmitAll = 0;
  // Time of the last manual weather entry; 0 for none.
  float WxEnterTime = 0;
  std::string ModeLetter;
  // A general query waits to go out at the next housekeeping step (set by the first run).
  bool QueryPending = false;
  std::string QueryText = "?KITE?";  // the query that goes out with it
  // CONTROLS-Cw Enable/Disable: new lines (and received grid squares) are announced in Morse.
  float CwStatusNotice = 0;
  bool SpaceRelayed = false;
  float SpaceRelayedTime = 0;
  // CONTROLS-Uplnks: own objects go on the air only while it is set; never stored, starts on.
  float UplinksOn = -1;
  // Running number of the position markers of this run (the next one is one more).
  long MarkerNumber = 0;
  // The station named in the last directed query: the default of the next one.
  std::string LastQueried;
  // Meteor-scatter operation: the quarter of the minute the station sends in (1 NE .. 4 NW)
  // and the share of it, in percent, that it sends.
  int MscatterSector = 1;
  float MscatterDuty = 0;
  // The time of the space station's sighting that the Autospace trigger acted on last.
  float SpaceSightingUsed = 0;
  // Time of day of the last NETCON send.
  float LastNetconTime = 0;
  // The last object pass found an own object to send (the status box counts down to it).
  bool ObjectsDue = false;
};

// The call signs whose packets mean a space station is in view, until the operator sets others.
inline constexpr const char* kDefaultSpaceCalls = "RS0ISS,ORBIT,W3ADO,N4HY";

}  // namespace kite::transmit
