#pragma once
// The text pages over the tables, and the refresh of a changed line on an open page.
#include <string>

#include "station/notice_sink.h"
#include "station/world.h"

namespace kite::ui {
using namespace station;
// The live line of an open page is declared on the station ground and drawn here.
using station::LiveLineRefresh;

void ShowPositionsPage(World& w);  // "POS", key P
void ShowSelectedPage(World& w);   // "POS-J", after a symbol-group choice
void ShowStatusPage(World& w);     // "LSL", LIST Status
void ShowLogPage(World& w);        // "ALL", LIST Log; only the hooked station's when hooked
void ShowLogPageFor(World& w, const std::string& call);  // only the lines of one call
void ShowViewPage(World& w);                             // "VIEW", key V
void ShowPathPage(World& w);                             // "POD", key D
void ShowHeardPage(World& w);                            // "POH", key H
void ShowTrafficPage(World& w);                          // "TRAF", key T
void ShowDxPage(World& w);                               // LIST DX and Resources

// The colour a station's line has on the positions page.
int PositionsLineColour(const StationRecord& r);
// Rewrites one station's line on the positions page.
void PositionsLine(World& w, int index, int row);

// The station of the marked line of the positions or heard-per-hour page, -2 when none.
int MarkedStation(const World& w);
// Shows the page in view again (after a change of the text rows or a command on its lines);
// false when the screen is not one of the pages.
bool RedisplayPage(World& w);
// Paging and marker keys on a list page; true when the key was taken.
bool PageKey(World& w, const std::string& key);
}  // namespace kite::ui
