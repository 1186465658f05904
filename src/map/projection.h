#pragma once
#include <string>

#include "core/world.h"

namespace kite::map {
// Map-scale constants from the display mode.
void SetMapScale(core::World& w);
// Mouse position and buttons to a command key (empty for none).
std::string MouseHandler(core::World& w, const platform::MouseState& m);
}  // namespace kite::map
