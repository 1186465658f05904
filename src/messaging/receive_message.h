#pragma once
#include <string>

#include "station/world.h"

namespace kite::messaging {

// A message or bulletin at position p of the packet (the character before the addressee), from
// source (padded to 9).
void ReceiveMessage(station::World& w, std::string& packet, int p, const std::string& source9);

// The addressee word of a message: upper case, up to its first blank within the field.
std::string AddresseeWord(const std::string& packet, int p);
// True when the message is for the operator: the exact own call, or the own base call; `exact`
// tells which.
bool ForOperator(station::World& w, const std::string& packet, int p, bool* exact);

}  // namespace kite::messaging
