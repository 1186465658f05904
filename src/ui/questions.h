#pragma once
#include "station/world.h"

namespace kite::ui {
// Fills in the questions the procedures below the ui ask in the middle of their work.
void InstallQuestions(station::World& w);
}  // namespace kite::ui
