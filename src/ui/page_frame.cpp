// The page frame, paging, footer and selection marker shared by every text page.
#include "ui/page_frame.h"

#include "station/basic.h"
#include "ui/notices.h"

namespace kite::ui {
using namespace station;

namespace {

constexpr int kMarkerColour = 14;
constexpr int kMarkerX = 3, kMarkerRadius = 2;

// The centre of text row 5, the rule just above the first table line at row 6. Rows count from 1,
// so row r has its centre at (r - 0.5) cell heights.
float MarkerTop(const World& w) { return 4.5f * static_cast<float>(w.display.CellHeight); }

// The marker is a small circle at the left edge; erasing it repaints the cells it covered.
void DrawMarkerAt(World& w, float y, int colour) {
  auto& scr = w.screen();
  scr.Circle(kMarkerX, static_cast<int>(y), kMarkerRadius, colour, 1.0);
  if (colour != 0) return;
  int ch = w.display.CellHeight;
  // Column 1 is reprinted in three rows from the characters and colours the screen itself holds,
  // leaving out rows beyond its edges.
  int row = static_cast<int>(y) / ch + 1;
  for (int r = row - 1; r <= row + 1; ++r)
    if (r >= 1 && r <= scr.text_rows())
      scr.PrintAt(r, 1, std::string(1, static_cast<char>(scr.CharAt(r, 1))), scr.ColourAt(r, 1));
}

}  // namespace

void OpenPage(World& w, const std::string& mode) {
  w.display.Quiet = 0;
  w.screen().Clear();
  w.display.DisplayMode = mode;
  w.pages.LastPage = mode;
}

void DrawPageFrame(World& w, const PageFrame& f) {
  auto& scr = w.screen();
  auto& d = w.display;
  // OpenPage has to come first: it clears the screen the bars go on and sets the DisplayMode from
  // which ResetMarker decides whether this page has a marker.
  OpenPage(w, f.mode);
  SetPageLines(w);
  int bottom = static_cast<int>(2.3 * d.CellHeight);
  scr.FillBox(0, 0, 639, bottom, f.outer);
  scr.FillBox(5, 5, 634, bottom - 5, f.inner);
  scr.PrintAt(2, 3, f.title, 15);
  ResetMarker(w);
}

// The span includes its last line, so a full page has PageLines + 1 lines and its last one also
// opens the next page. `top` is corrected in place because LiveLineRefresh and MarkedStation work
// out rows from the stored value. With 16 lines and n = 40 the tops run 0, 16, 32; then 48 becomes
// 0, and -16 becomes 32. PageLines is a divisor here and must be set before, as DrawPageFrame
// does.
PageSpan PageRange(World& w, int& top, int n) {
  int lines = w.pages.PageLines;
  if (top > n) top = 0;
  if (top < 0) top = static_cast<int>(Int(static_cast<double>(n) / lines)) * lines;
  int last = std::min(top + lines, n);
  if (n > lines) {
    long page = Int(static_cast<double>(top + 14) / lines) + 1;
    long pages = Int(static_cast<double>(n) / lines) + 1;
    w.screen().PrintAt(5, 70, "Pg" + Str(page) + "of" + Str(pages), 15);
  }
  return {top, last};
}

void DrawFooter(World& w, bool line_commands, int colour) {
  int prompt = w.display.PromptRow;
  auto& scr = w.screen();
  if (line_commands) {
    const std::string hint = " Move cursor down and hit ENTER for more options. ";
    scr.PrintAt(prompt - 1, 1, hint, 15);
    FrameArea(w, prompt - 1, 1, static_cast<int>(hint.size()), colour);
  }
  scr.ClearRow(prompt);
  scr.PrintAt(prompt, 1,
              " DISPLAYS: B,D,H,L,P,V,F1-H     |   MENUS: Cntrls File Input Map Ops WX @Setup  ",
              15);
  FrameRow(w, prompt, 12);
  // The footer ends a page: the marker stands over the header rows printed before it.
  ShowMarker(w);
}

void ResetMarker(World& w) {
  auto& p = w.pages;
  p.MarkerY = MarkerTop(w);
  p.MarkerDirection = 0;
  p.MarkerShown = HasMarker(w.display.DisplayMode);
}

int MoveMarker(World& w, int step) {
  auto& p = w.pages;
  if (step != 0) p.MarkerDirection = step;
  if (p.MarkerDirection == 0) return 0;
  float ch = static_cast<float>(w.display.CellHeight);
  float y = p.MarkerY + static_cast<float>(p.MarkerDirection) * ch;
  // With a prompt row of 25 and cells 16 high the limit is 352: row 22 has its centre at 344 and
  // is allowed, row 23 at 360 is not. The marker stays put at an edge; redrawing the page resets
  // it.
  if (y > static_cast<float>(w.display.PromptRow - 3) * ch) return 1;
  if (y < MarkerTop(w)) return -1;
  DrawMarkerAt(w, p.MarkerY, 0);
  p.MarkerY = y;
  DrawMarkerAt(w, p.MarkerY, kMarkerColour);
  return 0;
}

void ShowMarker(World& w) {
  if (w.pages.MarkerShown) DrawMarkerAt(w, w.pages.MarkerY, kMarkerColour);
}

void MarkRow(World& w, int row) {
  auto& p = w.pages;
  float ch = static_cast<float>(w.display.CellHeight);
  DrawMarkerAt(w, p.MarkerY, 0);
  p.MarkerY = (static_cast<float>(row) - 0.5f) * ch;
  DrawMarkerAt(w, p.MarkerY, kMarkerColour);
  FrameRow(w, row, 14);
}

int MarkedRow(const World& w) {
  float ch = static_cast<float>(w.display.CellHeight);
  // One cell below the starting place is row 6; the starting place itself gives 5 and counts as
  // unmarked. The 2 added pixels keep a position slightly short of a whole cell from falling to
  // the row above.
  int row = 5 + static_cast<int>(Int((w.pages.MarkerY - MarkerTop(w) + 2) / ch));
  if (row < 6 || row > w.display.PromptRow - 3) return -2;
  return row;
}

int MarkedIndex(const World& w, int first) {
  int row = MarkedRow(w);
  return row < 0 ? -2 : first + row - 6;
}

// Returns a reference so that PageKey can add to it. POS, POD and POH share PageTop, so one of
// them opens at the top another left.
int& PageTopOf(World& w) {
  const std::string& m = w.display.DisplayMode;
  if (m == "LSL") return w.status.StatusPageTop;
  if (m == "ALL") return w.pages.LogPageTop;
  return w.display.PageTop;
}

bool HasMarker(const std::string& mode) { return mode == "POS" || mode == "LSL" || mode == "POH"; }

bool IsListPage(const std::string& mode) {
  return mode == "POS" || mode == "POS-J" || mode == "LSL" || mode == "ALL" || mode == "POD" ||
         mode == "POH";
}

}  // namespace kite::ui
