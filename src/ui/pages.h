#pragma once
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;
// Refreshes the line of a changed station or status on an open page (" Pos", " Bcn").
void LiveLineRefresh(World& w, const std::string& kind);
}  // namespace kite::ui
