#pragma once
#include <string>

#include "core/world.h"

namespace kite::tnc {
// The transparent TNC terminal; mode "T" for the TNC port, entered with a message line.
void Terminal(core::World& w, const std::string& mode, const std::string& message);
}  // namespace kite::tnc
