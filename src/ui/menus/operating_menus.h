#pragma once
// The everyday menus: CONTROLS with BANDS and FILTERS, OPERATIONS with the find, INPUT with
// INPUT MY, and the FILE entries for the printer and the shell.
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;

// C; the entry chosen ("D", "F", ...).
std::string ControlsMenu(World& w);
void BandsMenu(World& w);    // CONTROLS Bands>
void FiltersMenu(World& w);  // CONTROLS Filters>
// O; the entry chosen.
std::string OperationsMenu(World& w);
std::string InputMenu(World& w);  // I; the entry chosen
void InputMyMenu(World& w);       // INPUT MYdata>

// What the find came to.
enum class FindResult {
  kNothing = 0,
  kStatusPage = 1,
  kHeardPage = 2,
  kPathPage = 3,
  kPositionsPage = 4,
  kHooked = 5,
  kLocator = 6,
  kStatusLine = 7,
};
struct Found {
  FindResult result = FindResult::kNothing;
  int marker_row = 4;  // the row of the selection marker on a page
  int index = -1;      // the station or status line found
};
// OPERATIONS Find: a call (or the start of one), a locator, or the number of a received
// message, whose sender is then looked for.
Found FindDialog(World& w);

void PrintMenu(World& w);  // FILE Print>
void DosShell(World& w);   // FILE DOS
}  // namespace kite::ui
