#pragma once
#include <string>

#include "core/world.h"

namespace kite::receive {

// Writes a bearing report into a record.
void BuildDfReport(core::World& w, int bearing, int hits, int quality, const std::string& label,
                   std::string& record);

}  // namespace kite::receive
