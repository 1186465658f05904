#pragma once
// The text viewer: pages through a help screen or a README text on the text screen.
#include <string>
#include <vector>

#include "station/world.h"

namespace kite::ui {
using namespace station;

// How long the viewer waits for a key before it ends, in seconds.
inline constexpr double kViewerIdle = 80;
// Where the viewer reads a name from: the help screens of "SYSTEM\", the name as given, and
// (any other mode) the texts of "README\".
inline constexpr int kViewSystem = 0;
inline constexpr int kViewReadme = 1;
inline constexpr int kViewAsGiven = 99;

// Shows a text file page by page. A name without a "." among its last four characters gets
// ".TXT". Enter, the space bar and PgDn show the next page, the Down arrow one line more; Q, or
// 80 s without a key, ends the viewer. At the end of the file it returns at once and leaves the
// last page on the screen. The name, completed with its directory, is `CurrentFileName`.
void ShowTextFile(World& w, const std::string& name, int mode = kViewSystem);

// File names in columns of 16 characters, from `row` down to `last_row` at most; returns the
// row after the last one used.
int PrintFileNames(World& w, const std::vector<std::string>& names, int row, int last_row);

}  // namespace kite::ui
