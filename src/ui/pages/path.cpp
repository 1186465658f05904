// The digipeater-path page (key D): the header each station was heard with, and the column
// where the path-length filter cuts.
#include "station/basic.h"
#include "ui/page_frame.h"
#include "ui/pages.h"

namespace kite::ui {
using namespace station;

namespace {

// A search of several characters matches anywhere in the path text, a single one only the flag in
// column 1. "H" is wider and takes the flags H, G and 1. The flag is put in upper case before the
// last comparison, so a one-letter search has to be upper case to match.
bool Listed(const PathLine& path, const std::string& search) {
  if (search.empty()) return true;
  char flag = path.At(1);
  if (search.size() > 1 && Instr(path.Text(), search) > 0) return true;
  if (search == "H" && OneOf(flag, "HG1")) return true;
  return search == UCase(std::string(1, flag));
}

std::string PathText(const World& w, int i) {
  const PathLine& path = w.stations.path[i];
  // A station without a path gives an empty text, yet the unfiltered page still uses up a row for
  // it.
  if (RTrim(path.Text()).empty()) return {};
  std::string call = Left(w.stations.record[i].Text(), 9) + " ";
  int from = Instr(path.Text(), ">");
  std::string rest = from > 0 ? RTrim(Mid(path.Text(), from, 69)) : std::string();
  return std::string(1, path.At(1)) + " " + call + rest;
}

void LimitMarker(World& w) {
  float limit = w.rx.PathLimit;
  int colour = (limit > 40 || limit < 21) ? 12 : 10;
  // A limit of 30 gives column 49 and x = 388, the middle of that 8-pixel column. The line runs
  // from under row 3, where the label stands, to the bottom of the last list row.
  int col = 19 + static_cast<int>(limit);
  int x = (col - 1) * 8 + 4;
  int ch = w.display.CellHeight;
  w.screen().Line(x, 3 * ch, x, (w.display.PromptRow - 3) * ch, colour);
  // The wording shrinks as the column moves right: the long form below 40, the short one below 54,
  // then the number alone. The label is cut at column 80 and dropped when the limit puts it beyond
  // that.
  std::string label = limit < 40 ? " <= CNTRL-FLTR-LMIT" : (limit < 54 ? " <CFL" : "");
  label += Str(limit);
  if (col <= 80) w.screen().PrintAt(3, col, Left(label, 81 - col), colour);
}

}  // namespace

void ShowPathPage(World& w) {
  DrawPageFrame(
      w, {"POD", 6, 6, " DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s"});
  auto& scr = w.screen();
  scr.PrintAt(
      4, 1, "* FROM      >TO..,DIGI-1,DIGI-2,DIGI-3*....:           |<= Memory truncated here", 15);
  scr.PrintAt(
      5, 1, "-------------------------------------------------------|------------------------", 15);
  const std::string& search = w.pages.PathSearch;
  int bottom = w.display.PromptRow - 3;
  int row = 6;
  if (search.empty()) {
    PageSpan span = PageRange(w, w.display.PageTop, w.stations.StationCount);
    for (int i = span.first; i <= span.last && row <= bottom; ++i)
      scr.PrintAt(row++, 1, PathText(w, i), 7);
  } else {
    // A search is not paged: it runs over the whole table from station 0 and stops when the rows
    // are full, leaving PageTop as it was.
    for (int i = 0; i <= w.stations.StationCount && row <= bottom; ++i)
      if (Listed(w.stations.path[i], search)) scr.PrintAt(row++, 1, PathText(w, i), 7);
  }
  // Drawn after the rows so that their text does not print over the line.
  LimitMarker(w);
  DrawFooter(w, false, 6);
}

}  // namespace kite::ui
