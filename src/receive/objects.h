#pragma once
#include <string>

#include "core/world.h"
#include "receive/dispatch.h"

namespace kite::receive {
// Items become objects, and an object becomes a station of its own: the line is rewritten as
// sent by the object's name, and the header end, key and current station follow it.
void ReceiveObjects(core::World& w, std::string& line, Packet& p);
}  // namespace kite::receive
