#pragma once
// The own objects and reports on the air: the decaying object pass and the single send.
#include "station/world.h"

namespace kite::transmit {

// The object pass of the beacon step: every own object that is due goes out.
void SendObjects(station::World& w);
// Sends the own object held at station index `index` at once.
void SendObject(station::World& w, int index);
// XMT Resource: the operator's resource report.
void SendResource(station::World& w);

}  // namespace kite::transmit
