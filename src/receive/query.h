#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {

// Answers a query in line L at position P from station key R; Z = 1 adds the random delay.
void AnswerQuery(core::World& w, const std::string& line, int p, const std::string& key, int z);

}  // namespace kite::receive
