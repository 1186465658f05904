#pragma once
// The records of a track history file, one station record a line, in the order the changes
// happened; and those of a backup, whose station lines follow the first "p," line.
#include <string>
#include <string_view>
#include <vector>

namespace kite::map {
// The station records of a history file's text (empty lines left out, each cut to 80
// characters). With `backup` the lines before the first that begins "p," are skipped and the
// "p," in front of a record is not part of it.
std::vector<std::string> ReadTrackRecords(std::string_view text, bool backup);
}  // namespace kite::map
