// Reading the records of a track history file (or of a backup's station lines) for the track
// replay.
#include "map/track_reader.h"

#include "platform/files.h"
#include "station/basic.h"

namespace kite::map {

std::vector<std::string> ReadTrackRecords(std::string_view text, bool backup) {
  std::vector<std::string> records;
  bool started = !backup;
  for (const std::string& line : platform::SplitLines(std::string(text))) {
    std::string_view r = line;
    if (backup) {
      if (r.rfind("p,", 0) == 0) {
        started = true;
        r.remove_prefix(2);
      } else if (!started) {
        continue;
      }
    }
    if (station::RTrimView(r).empty()) continue;
    records.emplace_back(station::LeftView(r, 80));
  }
  return records;
}

}  // namespace kite::map
