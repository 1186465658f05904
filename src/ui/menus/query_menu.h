#pragma once
// XMT Query: the operator asks other stations to report.
#include "station/world.h"

namespace kite::ui {

// Asks what to query and, for a directed query, which station; the query goes out at the next
// housekeeping step.
void QueryMenu(station::World& w);

}  // namespace kite::ui
