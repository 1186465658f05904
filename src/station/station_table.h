#pragma once
// The station and status tables: finding, adding, deleting and ordering entries, and applying a
// received status text.
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::station {

// A call padded with blanks (or cut) to the 9-character key.
std::string Key9(std::string_view call);

// Latitude (north positive) and longitude (west positive) of a record's columns; a blank or a
// field without digits reads as 0.
double RecordLatitude(const StationRecord& r);
double RecordLongitude(const StationRecord& r);
// A record has a position when latitude or longitude is not 0.
bool HasPosition(const StationRecord& r);

// The first index first..StationCount whose columns 1-9 equal the key (padded to 9), or -1.
int StationIndex(const World& w, std::string_view key, int first = 0);
// Sets CurrentStation to the first index 0..StationCount whose columns 1-9 equal the key, or -1.
void FindStation(World& w, std::string_view key);
// Appends an entry for the key (dropping the oldest when the table is full); CurrentStation is
// the new entry.
void AddStation(World& w, std::string_view key);
// FindStation, then AddStation when the key is not in the table; returns CurrentStation.
int FindOrAddStation(World& w, std::string_view key);
// Deletes an entry and moves the later ones down; index 999 stands for the oldest entry. The
// own station is never deleted.
void KillStation(World& w, int index);
// An own object killed from every screen instead of deleted: marked killed ("_") and sent at
// once.
void KillObjectEverywhere(World& w, int index);

void FindStatus(World& w, std::string_view key);
void AddStatus(World& w, std::string_view key);
void DeleteStatus(World& w, int index);

// Applies the status text of the packet in hand (rx.StatusText for rx.StatusKey) when
// rx.StatusUpdate is set and the packet was not an object; consumes the request.
void UpdateStatus(World& w);

// Status lines and stations ordered by their DDHHMM texts, latest last.
void SortTables(World& w);

}  // namespace kite::station
