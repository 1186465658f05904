#pragma once
// The help menu (keys "?" and F1) and the screens it opens.
#include "station/world.h"

namespace kite::ui {
using namespace station;

// "HELPs:  Digi, Files, Help, Maps, NEWuser, Symbols".
void HelpMenu(World& w);
// The README texts listed and the one the operator names shown.
void ReadmeChoice(World& w);
// The main help screen, framed, with the memory the station holds and the memory the machine
// has free at its top right.
void MainHelp(World& w);

}  // namespace kite::ui
