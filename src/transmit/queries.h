#pragma once
// The operator's queries to other stations: the area query, the directed ones, and the one
// that waits for the next housekeeping step to go out.
#include <string>

#include "station/world.h"

namespace kite::transmit {

// "?KITE?" and the area: latitude and longitude (north and east positive) and the radius in
// miles, each in its number text.
std::string AreaQueryText(double lat, double lon_east, double radius);
// A directed query to `call` as a message: ":" + call in 9 + ":" + the query word + " }" + the
// last received message number. `letter` is the entry's letter ("P", "M", "O", "S", "D", "T",
// "H"); any other asks for everything. `about` is the station the heard-counts query names.
std::string DirectedQueryText(const std::string& call, const std::string& letter,
                              const std::string& about, const std::string& msg_number);
// Leaves `text` to be sent by the next housekeeping step (a later query replaces it).
void QueueQuery(station::World& w, const std::string& text);
// The area query around a point: counted in the current hour's query slot, then left to go.
void QueueAreaQuery(station::World& w, double lat, double lon_east, double radius);
// The directed query to `call` (remembered as the default of the next one), left to go.
void QueueDirectedQuery(station::World& w, const std::string& call, const std::string& letter,
                        const std::string& about);
// The housekeeping step's send of a waiting query.
void SendPendingQuery(station::World& w);

}  // namespace kite::transmit
