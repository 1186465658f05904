#pragma once
// Satellite and meteor-scatter operation: the Autospace trigger, the expiry of a relayed
// report and the meteor-scatter timer, run by every housekeeping step.
#include "station/world.h"

namespace kite::transmit {

void SpaceStep(station::World& w);

}  // namespace kite::transmit
