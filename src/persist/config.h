#pragma once
#include <string>

#include "core/world.h"

namespace kite::persist {
// Reads the configuration file named by ConfigName; false when it could not be opened.
bool ReadConfig(core::World& w);
// Writes the configuration file (SETUP-SAVE).
void SaveConfig(core::World& w);
// The first-run questions, when there is no configuration file.
void FirstRun(core::World& w);
// The configuration file name from the command line ("/XXX" extension, "/N" no backup reload).
void ConfigName(core::World& w, const std::string& command_line);
}  // namespace kite::persist
