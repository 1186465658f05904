#include "transmit/own_objects.h"

namespace kite::transmit {

void SendObjects(station::World&) {}

void SendObject(station::World&, int) {}

void SendResource(station::World&) {}

}  // namespace kite::transmit
