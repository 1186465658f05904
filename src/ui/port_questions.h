#pragma once
#include "station/world.h"

namespace kite::ui {
// SETUP-Ports and the first-run questions.
void PortQuestions(station::World& w);
}  // namespace kite::ui
