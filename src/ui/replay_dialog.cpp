// FILE Replay: the history files listed, one chosen, and its records handed to the track
// replay at a quick step.
#include "ui/replay_dialog.h"

#include <vector>

#include "persist/history.h"
#include "ui/backup_dialog.h"
#include "ui/prompts.h"
#include "ui/track_replay.h"

namespace kite::ui {

namespace {
// The time between two records of a file's replay.
constexpr float kFileReplayStep = 0.15f;
}  // namespace

void ReplayDialog(World& w) {
  auto& scr = w.screen();
  scr.Clear();
  scr.PrintAt(1, 1, "History files are saved on a FILES-SAVE cmd, or automatically after every 100",
              15);
  scr.PrintAt(2, 1, "posit's *IF*  CONTROLS-LOG is ON.   Filenames are  THddhhmm.hst.   Edit files",
              15);
  scr.PrintAt(3, 1, "together if needed.", 15);
  ShowFileListing(w, "HSTS", 5);
  std::string answer = AskText(w, "Enter Track File above, or filename.BK from BAKS directory",
                               w.persist.ReplayFile);
  std::vector<StationRecord> records;
  switch (persist::OpenReplay(w, answer, records)) {
    case persist::ReplayOpened::kNmeaLogOpen:
      Notice(w, NoticeArea::kPromptRow, "Close NMEA LOG first.", 14);
      return;
    case persist::ReplayOpened::kFileError:
      Notice(w, NoticeArea::kPromptRow, "FILE ERROR!", 12);
      return;
    case persist::ReplayOpened::kRecords:
      break;
  }
  w.display.DisplayMode = "none";
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (const auto& r : records) lines.push_back(r.Text());
  TrackReplay(w, &lines, kFileReplayStep);
}

}  // namespace kite::ui
