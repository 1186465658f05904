#include "persist/backup.h"

namespace kite::persist {
// Not built yet: the backup file comes with its own issue.
bool LoadBackup(core::World&, const std::string&) { return true; }
void SaveBackup(core::World&, const std::string&) {}
}  // namespace kite::persist
