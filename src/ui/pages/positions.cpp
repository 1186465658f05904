// The positions page (key P): one row a station, coloured by its type and marker, with the
// track-memory fill and the legend; and the selected-stations page of the symbol groups.
#include "map/plot.h"
#include "station/basic.h"
#include "ui/notices.h"
#include "ui/page_frame.h"
#include "ui/pages.h"

namespace kite::ui {
using namespace station;

namespace {

PageFrame PositionsFrame(const World& w, bool selected) {
  bool fine = w.stations.PosFilterFine;
  std::string title = fine ? " PFilter=30 ft and all WX/DF data will be saved. "
                           : " POSITIONS  (80 yard Pos filter is on)  ";
  return {selected ? "POS-J" : "POS", 11, selected ? 14 : (fine ? 4 : 3), title};
}

void PositionsHeader(World& w) {
  auto& scr = w.screen();
  scr.PrintAt(4, 1, "CALL/NAME @" + w.time.ZuluStamp + "  LAT      LONG    CSE SPD Comments ", 15);
  scr.PrintAt(
      5, 1, "--------- -------z--------T---------$--- --- -----------------------------------", 15);
}

void PositionsLegend(World& w) {
  auto& scr = w.screen();
  int prompt = w.display.PromptRow;
  const std::string legend =
      " =@/! Posits, *+ OBJ's, -_ Killed, I Igate, R Radar, S Spcl, A Alarm,  T Track ";
  scr.PrintAt(prompt - 2, 1, legend, 15);
  FrameArea(w, prompt - 2, 1, static_cast<int>(legend.size()), 11);
  // The fill reaches 100% at a TrackCount of 160; 80 gives 50%.
  std::string fill = " Track Mem" + Str(Int(w.track.TrackCount / 1.6)) + "% ";
  scr.PrintAt(prompt - 1, 65, fill, 15);
  FrameArea(w, prompt - 1, 65, static_cast<int>(fill.size()), 11);
}

}  // namespace

// The tests run from weakest to strongest, and a later match replaces an earlier colour: first the
// type in column 11, then an A in column 10, then the code in columns 51 to 54, and last the
// column 10 letter of a longer record. Reordering them changes the colours.
int PositionsLineColour(const StationRecord& r) {
  int colour = 7;
  switch (r.At(11)) {
    case '@':
    case '=':
      colour = 15;
      break;
    case '*':
      colour = 13;
      break;
    case '+':
      colour = 14;
      break;
    case '_':
      colour = 1;
      break;
    case '-':
      colour = 8;
      break;
    default:
      break;
  }
  if (r.At(10) == 'A') colour = 12;
  std::string code = r.Cols(51, 4);
  if (code == "/M7/") colour = 4;
  if (code == "/M6/") colour = 12;
  if (code == "/M5/") colour = 14;
  if (RTrim(r.Text()).size() > 36) {
    // The position in the string picks the colour: W 10, T 11, A 12, S 13, R 14. A '*' record with
    // T in column 10 and more than 36 characters therefore ends as 11, not 13, even if it carries
    // "/M7/".
    int m = Instr("WTASR", std::string(1, r.At(10)));
    if (m > 0 && r.At(10) != ' ') colour = 9 + m;
  }
  return colour;
}

void PositionsLine(World& w, int index, int row) {
  auto& r = w.stations.record[index];
  auto& scr = w.screen();
  // Without clearing, a shorter new line could leave the end of the old one standing.
  scr.ClearRow(row);
  scr.PrintAt(row, 1, r.Text(), PositionsLineColour(r));
  // The table index is added only when columns 77 to 80 of the record are blank, so that it does
  // not cover the end of a long comment.
  if (r.Cols(77, 4) == "    ") scr.PrintAt(row, 76, Str(index), 7);
}

void ShowPositionsPage(World& w) {
  DrawPageFrame(w, PositionsFrame(w, false));
  w.screen().PrintAt(2, 52, "Use J cmd for symbol groups", 15);
  PositionsHeader(w);
  PageSpan span = PageRange(w, w.display.PageTop, w.stations.StationCount);
  // The last line of a full page falls on row PageLines + 6, which is PromptRow - 3, directly
  // above the legend.
  for (int i = span.first; i <= span.last; ++i) PositionsLine(w, i, i - span.first + 6);
  PositionsLegend(w);
  DrawFooter(w, true, 11);
}

void ShowSelectedPage(World& w) {
  auto& p = w.pages;
  DrawPageFrame(w, PositionsFrame(w, true));
  PositionsHeader(w);
  // A JustResume of 0 or less means a new listing, so the page number starts again at 1.
  if (p.JustResume <= 0) p.JustPage = 0;
  p.JustPage += 1;
  // Replaces the title that DrawPageFrame has just printed at the same place.
  w.screen().PrintAt(2, 3,
                     " JUST SELECTED STATIONS through page" + Str(p.JustPage) +
                         ".  Hit JUST command again for more...",
                     15);
  int row = 6, i = std::max(p.JustResume, 0);
  int shown = 0;
  // The loop leaves i on the first station not yet examined. If the page fills with station 25, i
  // is 26 and the next call begins there. Stations skipped by the group test use no row and don't
  // count towards the page.
  for (; i <= w.stations.StationCount && shown < p.PageLines; ++i) {
    // The map's symbol-group test chooses the lines; "DoA" lists every station here.
    if (p.JustGroups != "DoA" && !map::SymbolGroupShown(w, i, w.stations.record[i], p.JustGroups))
      continue;
    PositionsLine(w, i, row++);
    ++shown;
  }
  // A list that reached the end of the table starts again from the beginning next time.
  p.JustResume = i > w.stations.StationCount ? 0 : i;
  PositionsLegend(w);
  DrawFooter(w, false, 11);
}

}  // namespace kite::ui
