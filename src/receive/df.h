#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

// Writes a bearing report into a record (the own record copy of a DF unit's line).
void BuildDfReport(station::World& w, int bearing, int hits, int quality, const std::string& label,
                   std::string& record);
// True bearing of an answer ending in R (relative), M (magnetic) or a digit, as 3 digits.
std::string TrueBearing(station::World& w, const std::string& answer);
// The range digit of DF reports: the first digit of the binary logarithm of the view range.
std::string RangeDigit(const station::World& w);
// The four-digit PHG/DFS code of power (watts) or strength, height (ft), gain (dB), direction.
std::string PhgDigits(const std::string& mode, double power, double height, double gain,
                      double direction);
// The hourly step: an operator DF report older than two hours is replaced.
void CancelOldDfReport(station::World& w);

}  // namespace kite::receive
