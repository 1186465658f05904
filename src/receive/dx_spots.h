#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

// Keeps a spot (the information field "DX de ...", stored from its 7th character) in the next
// of the nine DX-list slots 1..9, cycling.
void StoreDxLine(station::World& w, const std::string& info);
// Keeps the station's own resource line as entry 0 of the DX list, which the spots leave alone.
void KeepResourceLine(station::World& w, const std::string& line);
// A DX-cluster spot in the line, P the header's ":".
void DecodeDxSpot(station::World& w, const std::string& line, int p);
// The prefix-table key of a spotted call: "#" or "*" + call-area digit + "," for United States
// and Canadian calls, the first three characters otherwise.
std::string DxPrefixKey(const std::string& call);
// Position text of a call prefix (empty when not found).
std::string LookUpPrefix(station::World& w, const std::string& key);
// The map command "DXall": every prefix of the table at its place on the map.
void DrawDxPrefixes(station::World& w);

}  // namespace kite::receive
