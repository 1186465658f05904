#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

// Stores other stations' traffic (addressee at p+1..p+9, text from p+11).
void StoreTraffic(station::World& w, const std::string& packet, int p, const std::string& source,
                  const std::string& addressee);
// The traffic line of a source, addressee and text, with the severity mark of the addressee.
std::string TrafficLine(std::string_view source, std::string_view addressee, std::string_view text);

// The receive subsystem's part of a change of the clock hour: an operator DF report two hours
// old is cancelled and the traffic list gets a time mark.
void HourChange(station::World& w);

}  // namespace kite::receive
