#include "persist/config.h"

#include "core/basic.h"

namespace kite::persist {

// Not built yet: reading, saving and the first-run questions come with the configuration issue.
bool ReadConfig(core::World&) { return true; }
void SaveConfig(core::World&) {}
void FirstRun(core::World&) {}

void ConfigName(core::World& w, const std::string& command_line) {
  // The first "/" of the command line: "N" alone suppresses the backup reload and keeps the
  // default extension; otherwise its next three characters are the extension.
  std::string ext = "KIT";
  int slash = core::Instr(command_line, "/");
  if (slash > 0) {
    std::string rest = core::Mid(command_line, slash + 1);
    if (core::UCase(core::RTrim(rest)) == "N")
      w.loop.SkipBackupReload = true;
    else
      ext = core::Left(rest, 3);
  }
  w.loop.ConfigName = "\\CFIG860." + ext;
}

}  // namespace kite::persist
