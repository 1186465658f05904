#pragma once
// The configuration file "\CFIG860." + extension: 43 lines of settings, the own station's
// record and status line, and the four user map views.
#include <string>

#include "station/world.h"

namespace kite::persist {

// Reads the configuration file named by ConfigName (lines 1-43). A file that cannot be opened
// raises KiteError (53 when it does not exist, and only then are the first-run questions
// asked); an empty file or a directory in its place reads nothing and gives false. A short or
// damaged file stops at its first unreadable item and keeps what was read before it.
bool ReadConfig(station::World& w);
// Reads configuration text (the file's contents); false when it holds no line at all.
bool ReadConfigText(station::World& w, const std::string& text);

// Writes the configuration file under the extension given (a leading "/" is dropped). The old
// file stays whole until the new one is complete.
void SaveConfig(station::World& w, const std::string& extension);
// The 43 lines as they are written, each ended by CR LF.
std::string ConfigText(station::World& w);

// The configuration file name from the command line ("/XXX" extension, "/N" no backup reload).
void ConfigName(station::World& w, const std::string& command_line);

// Why a configuration file that exists could not be read at all ("\CFIG860.KIT is empty", "is a
// directory", "cannot be read").
std::string ConfigUnreadable(const station::World& w);

// What the operator is told of a configuration file whose reading stopped at a line (empty
// when it was read whole).
std::string ConfigProblem(const station::World& w);

// The number of lines of the file.
inline constexpr int kConfigLines = 43;

}  // namespace kite::persist
