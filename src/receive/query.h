#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "station/world.h"

namespace kite::receive {

// Answers a query in line L at position P from station key R; Z = 1 adds the random delay.
void AnswerQuery(station::World& w, const std::string& line, int p, const std::string& key, int z);

// What the limits on automatic answers make of a query: answered, a copy of one answered
// lately (the same query from the same station), or dropped (its querier was answered less than
// 30 s ago, or the answers of the last minute would pass 10) and counted on the status box.
enum class AnswerCheck { kAnswer, kCopy, kDropped };
// Checks an answer of `packets` transmissions to `query` (the query's text as received) from the
// station `key`; an answer allowed is counted against the limits.
AnswerCheck ClaimAnswer(station::World& w, const std::string& key, std::string_view query,
                        int packets);

// The query letter: the sixth character of a directed query's text (P + 16).
char QueryLetter(const std::string& line, int p);
// The answers sent at once for the information queries D, H and T (none for the others).
std::vector<std::string> QueryAnswers(const station::World& w, const std::string& line, int p,
                                      const std::string& key);
// The heard-direct list of a ":Dir= " answer, at most 62 characters.
std::string HeardDirectList(const station::World& w);
// The last 12 hourly counts of a station as a ":Hrd " answer shows them.
std::string HeardCounts(const station::HourlyLine& hourly);

}  // namespace kite::receive
