#pragma once
#include <string>

#include "receive/dispatch.h"
#include "station/world.h"

namespace kite::receive {
// Items become objects, and an object becomes a station of its own: the line is rewritten as
// sent by the object's name, and the header end, key and current station follow it.
void ReceiveObjects(station::World& w, std::string& line, Packet& p);
}  // namespace kite::receive
