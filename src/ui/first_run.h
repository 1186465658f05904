#pragma once
#include "station/world.h"

namespace kite::ui {
// The range of the view a first run opens on when the own position is known.
inline constexpr float kOwnAreaRange = 16;

// The first-run questions, when there is no configuration file.
void FirstRun(station::World& w);
// While the own latitude is unknown: the position question on the own record; an answer
// places the station and centres the view on it, an empty answer leaves it unknown.
void OwnPositionQuestion(station::World& w);
}  // namespace kite::ui
