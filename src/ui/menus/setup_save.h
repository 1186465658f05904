#pragma once
#include "station/world.h"

namespace kite::ui {
// SETUP-SAVE: asks for the extension of the configuration file, then writes it.
void SetupSave(station::World& w);
}  // namespace kite::ui
