#pragma once
#include <string>

#include "core/world.h"

namespace kite::persist {
// Reloads the tables from a backup file; false when it could not be read.
bool LoadBackup(core::World& w, const std::string& file_name);
// Writes all tables to a backup file.
void SaveBackup(core::World& w, const std::string& file_name);
}  // namespace kite::persist
