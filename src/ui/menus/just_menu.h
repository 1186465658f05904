#pragma once
// The JUST menu: which symbol groups the map and the selected-stations page show.
#include <string>

#include "station/world.h"

namespace kite::ui {
// J; the symbol groups chosen, empty for none.
std::string JustMenu(station::World& w);
}  // namespace kite::ui
