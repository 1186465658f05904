#pragma once
#include "station/world.h"

namespace kite::ui {
// The first-run questions, when there is no configuration file.
void FirstRun(station::World& w);
}  // namespace kite::ui
