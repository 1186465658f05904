#pragma once
// State the packet decoders keep between packets.
#include <array>
#include <string>

#include "station/fixed_text.h"
#include "station/tables.h"

namespace kite::receive {

using station::MsgCapacity;

// Packets heard lately, each kept as its source and information field with the time it came:
// a copy of one of them (the same packet digipeated again) is neither relayed nor answered
// twice. The oldest entry gives its room to the newest.
struct RecentPackets {
  static constexpr int kEntries = 64;
  struct Entry {
    std::string text;
    float at = 0;
  };
  std::array<Entry, kEntries> entry{};
  int next = 0;
};

// The limits on automatic answers: the last answer sent to each querier, and the times of the
// last answers of all (the newest kAnswersAMinute of them).
struct AnswerLimits {
  static constexpr int kQueriers = 32;
  static constexpr int kAnswersAMinute = 10;
  struct Querier {
    std::string key;
    float at = 0;
  };
  std::array<Querier, kQueriers> querier{};
  int next_querier = 0;
  std::array<float, kAnswersAMinute> sent{};
  int sent_count = 0;  // answers sent so far, up to kAnswersAMinute
  int next_sent = 0;
  long Dropped = 0;  // queries left unanswered by these limits, counted on the status box
};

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
  // --- relay and queries ---
  RecentPackets Relayed;   // packets relayed lately
  RecentPackets Answered;  // queries answered lately
  AnswerLimits Answers;
};

}  // namespace kite::receive
