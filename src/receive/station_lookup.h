#pragma once
// Finding and creating stations and reading a record's position: the small table steps the
// weather, DF, query, vicinity and DX decoders share.
#include <string>

#include "core/world.h"

namespace kite::receive {

// First index 0..StationCount whose call field equals the 9-character key, else -1.
int FindStationIndex(const core::World& w, const std::string& key);
// Creates an entry at the end (a full table drops the oldest one) and makes it current.
int CreateStation(core::World& w, const std::string& key);
// Found or created; CurrentStation is left on it.
int FindOrCreateStation(core::World& w, const std::string& key);

// Position of a record in degrees, north and west positive; blanks read as 0.
double RecordLat(const core::StationRecord& r);
double RecordLon(const core::StationRecord& r);

}  // namespace kite::receive
