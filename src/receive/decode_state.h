#pragma once
// State the packet decoders keep between packets.
#include <array>
#include <string>

#include "station/fixed_text.h"
#include "station/tables.h"

namespace kite::receive {

using station::MsgCapacity;

// The position decoders keep nothing between packets: what they find goes into the line, the
// candidate record and the update requests of the receive step.
struct DecodeState {
  // --- weather, DF, queries, traffic and DX spots ---
  // The own weather text last decoded from the weather station, for the change rule.
  std::string LastOwnWeather;
  // Time of day of the operator's last DF bearing report; 0 = none (cancelled after two hours).
  float DfReportTime = 0;
  // Running number of the fixed DF points left along a drive.
  int DfFixCount = 0;
  // Traffic lines 1..MsgCapacity (entry 0 unused); TrafficIndex is the entry written last.
  std::array<station::FixedText<80>, MsgCapacity + 1> TrafficTable{};
  int TrafficIndex = 0;
  // Resource and DX lines 0..9: line 0 is the own resource line, 1..9 the last spots;
  // DxIndex is the spot slot written last.
  std::array<station::FixedText<70>, 10> DxTable{};
  int DxIndex = 0;
};

}  // namespace kite::receive
