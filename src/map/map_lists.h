#pragma once
// Map lists: the list file with its default view, the choice of the map that fits the view,
// the alternate map, the regional hint and the borders of all maps.
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::map {

enum class ListLoad { kLoaded, kNotFound, kNoDirectory };

// Reads "MAPLISTS\MAPLIST." + the list name into the list table. A missing list with a
// configured centre resets the name to "USA" (the caller retries); a missing list on the very
// first start ends the program.
ListLoad LoadMapList(station::World& w);
// Reads the text of a list into the table and the list default; returns the index after the
// last entry read.
int ReadMapListText(station::World& w, std::string_view text);
// Start-up: loads the list named in the configuration, falling back to "USA" once.
void LoadMapLists(station::World& w);
// The map defaults applied after the ports are opened.
void ApplyMapDefaults(station::World& w);

// The default view range of a list: r rounded down to a power of two.
float ListDefaultRange(float r);
// Picks the smallest map of the list that covers the view (the last qualifying entry) and
// keeps the one before it as the alternate; a locked map stays chosen.
void ChooseMap(station::World& w);
// Exchanges the current and the alternate map.
void SwapAlternateMap(station::World& w);

// The regional list for a place ("SE", "NEA", "EAS", "MID", "CEN", "WES", "NW").
std::string RegionOf(float lat, float lon);
// After a zoom key: with one of the national or regional lists in use, stores the hint to
// change to the list of the cursor's region when it is another one.
void RegionalHint(station::World& w);

// Turns the borders display on: detail range half the view range.
void StartMapBorders(station::World& w);
// Ends the borders display (the space bar).
void EndMapBorders(station::World& w);
// The crosses at the centres of maps of about the view's size and, with the borders display,
// the boxes and names of the maps; `marker` is the extra pass an action asked for, which
// marks every map's centre.
void MapListBorders(station::World& w, bool marker);
// A key while the borders display is on: the space bar ends it and the map is redrawn. True
// when the key was taken.
bool MapBordersKey(station::World& w, const std::string& key);
// The two bottom lines of the borders display.
void BordersMessage(station::World& w);

}  // namespace kite::map
