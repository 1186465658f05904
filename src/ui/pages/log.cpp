// The log page (LIST Log): new status lines, messages and bulletins in the order they came;
// for a hooked station only its own lines.
#include "station/basic.h"
#include "station/station_table.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/pages.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;

namespace {

void LogHeader(World& w) {
  auto& scr = w.screen();
  scr.PrintAt(4, 1, "CALL/NAME RECVED @" + w.time.ZuluStamp + "STATUS TEXT ", 15);
  scr.PrintAt(
      5, 1, "--------- ------ ---------------------------------------------------------------", 15);
  // The notice is printed over the right part of the heading on row 4, so it has to come after it.
  // The tone sounds again whenever the page is redrawn with the log off.
  if (w.settings.LoggingOn == 0) {
    AlertTone(w, 1);
    scr.PrintAt(4, 33, "[ LOG is off.  This will NOT be saved to disk ]", 14);
  }
}

}  // namespace

void ShowLogPageFor(World& w, const std::string& call) {
  DrawPageFrame(w, {"ALL", 2, 4, " LOG of new STATUS, MSGS and BLTNS Chronologically"});
  LogHeader(w);
  auto& scr = w.screen();
  auto& log = w.log;
  int bottom = w.display.PromptRow - 3;
  if (!call.empty()) {
    std::string only = "ONLY FROM THE STATION " + RTrim(call);
    scr.PrintAt(2, 22, only, 15);
    FrameArea(w, 2, 22, static_cast<int>(only.size()), 10);
    std::string key = Key9(call);
    int row = 6;
    for (int i = 1; i <= log.LogCount && row <= bottom; ++i)
      if (log.line[i].Cols(1, 9) == key) scr.PrintAt(row++, 1, log.line[i].Trimmed(), 7);
  } else {
    PageSpan span = PageRange(w, w.pages.LogPageTop, log.LogCount);
    int row = 6;
    // Log lines are numbered from 1 but the first page has a top of 0; without the max, entry 0
    // would be printed as a log line.
    for (int i = std::max(span.first, 1); i <= span.last && row <= bottom; ++i)
      scr.PrintAt(row++, 1, log.line[i].Text(), 7);
  }
  DrawFooter(w, false, 2);
}

void ShowLogPage(World& w) {
  // Station 0 is a valid index, so only a negative value means that nothing is hooked; the empty
  // call then selects the whole log.
  int hooked = w.stations.HookedStation;
  ShowLogPageFor(w, hooked >= 0 ? w.stations.record[hooked].Cols(1, 9) : std::string());
}

}  // namespace kite::ui
