// The heard-per-hour page (key H): packets heard from each station in each of the last 23
// hours, and the queries heard.
#include <algorithm>

#include "station/basic.h"
#include "ui/page_frame.h"
#include "ui/pages.h"

namespace kite::ui {
using namespace station;

namespace {

// Each slot a blank and a two-character number (the character code less 32), " ." for none.
std::string Slots(const HourlyLine& line) {
  std::string out;
  for (int c = 1; c <= 23; ++c) {
    int n = static_cast<unsigned char>(line.At(c)) - 32;
    out += n == 0 ? std::string(" .") : " " + Right(Str(n), 2);
  }
  return out;
}

}  // namespace

void ShowHeardPage(World& w) {
  DrawPageFrame(w, {"POH", 4, 4, " HEARD @" + w.time.ZuluStamp + " (per hr for last 23 hrs) "});
  auto& scr = w.screen();
  auto& st = w.stations;
  scr.PrintAt(2, 60, " Use F1 for HELP ", 15);
  scr.PrintAt(4, 1, "Time(Hrs) " + Slots(st.hourly[0]), 15);
  scr.PrintAt(
      5, 1, "--------- ----------------------------------------------------------------------", 15);
  const std::string& search = w.pages.PathSearch;
  PageSpan span = PageRange(w, w.display.PageTop, st.StationCount);
  auto& listed = w.pages.HeardRowStation;
  listed.fill(-1);
  int row = 6, bottom = std::min(w.display.PromptRow - 3, static_cast<int>(listed.size()) - 1);
  if (span.first == 0) scr.PrintAt(row++, 1, "QUERIES   " + Slots(st.hourly[MaxStations + 2]), 7);
  for (int i = span.first; i <= span.last && row <= bottom; ++i) {
    if (!search.empty() && !OneOf(st.path[i].At(1), "hg1")) continue;
    listed[static_cast<std::size_t>(row)] = i;
    scr.PrintAt(row++, 1, Left(st.record[i].Text(), 10) + Slots(st.hourly[i]), 7);
  }
  scr.PrintAt(w.display.PromptRow - 2, 61, "ID's this Hour:" + Str(st.IdCount), 15);
  DrawFooter(w, true, 4);
}

}  // namespace kite::ui
