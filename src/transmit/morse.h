#pragma once
#include <string>

#include "core/world.h"

namespace kite::transmit {
// Sends a text as Morse on the speaker (silent while the screen dozes or with few beeps).
void MorseAlert(core::World& w, const std::string& text);
}  // namespace kite::transmit
