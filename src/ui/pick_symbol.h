#pragma once
// The symbol picker: a symbol chosen by the first letter of its name.
#include <string>

#include "station/world.h"

namespace kite::ui {
// Asks for the first letter of a symbol name and lists the matches until one is chosen by its
// number; an overlay character may follow. Returns the two-character symbol, "" when the
// operator ended with an empty reply.
std::string PickSymbol(station::World& w);
}  // namespace kite::ui
