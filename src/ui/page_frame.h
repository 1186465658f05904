#pragma once
// The shape every text page shares: the frame with its title bar, the paging over a table with
// "Pg..of..", the footer, and the selection marker that Enter acts on.
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;

struct PageFrame {
  const char* mode;  // DisplayMode while the page is shown
  int outer, inner;  // colours of the two title bars
  std::string title;
};

// Clears the text screen, leaves the doze, sets DisplayMode and draws the title bars with the
// title at row 2, column 3.
void DrawPageFrame(World& w, const PageFrame& frame);
// A page takes the screen: notices shown again, the screen cleared, the page named as the one in
// view and the one shown last.
void OpenPage(World& w, const std::string& mode);

// The lines first..last of a table of n lines that the page at `top` shows: a top past the end
// starts again at 0, a negative one is the start of the last page. Shows "Pg..of.." at row 5,
// column 70 when the table is longer than a page.
struct PageSpan {
  int first, last;
};
PageSpan PageRange(World& w, int& top, int n);

// The footer: with line commands the hint above the prompt row in the page colour; the
// displays-and-menus line on the prompt row. The selection marker is drawn with it, last.
void DrawFooter(World& w, bool line_commands, int colour);

// The selection marker: drawing a page puts it above the first line and forgets its direction
// (the footer draws it).
void ResetMarker(World& w);
// Up (-1) or Down (+1) moves it a row and sets the direction; 0 (Left or Right) moves it a row
// in the direction last set. Returns +1 or -1 when it passed the bottom or top edge (the page
// is to turn), else 0.
int MoveMarker(World& w, int step);
// Draws the marker again where it stands (after its line was rewritten).
void ShowMarker(World& w);
// Puts the marker on a screen row (a mouse click on a line), framing that line.
void MarkRow(World& w, int row);
// The text row of the marked line, or -2 when no line is marked.
int MarkedRow(const World& w);
// The table index of the marked line of a page whose lines start at row 6 with index `first`,
// or -2 when no line is marked.
int MarkedIndex(const World& w, int first);

// The first line of the page in view, for the pages that page over a table.
int& PageTopOf(World& w);
// True for the list pages that page and carry the marker.
bool IsListPage(const std::string& mode);
// True for the pages whose lines Enter acts on: they carry the selection marker.
bool HasMarker(const std::string& mode);
// True while the map is shown.
inline bool OnMap(const World& w) { return MapShown(w.display); }
// Lines per page follow the text rows.
inline void SetPageLines(World& w) { w.pages.PageLines = w.display.PromptRow - 9; }

}  // namespace kite::ui
