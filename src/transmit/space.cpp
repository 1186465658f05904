#include "transmit/space.h"

namespace kite::transmit {

void SpaceStep(station::World&) {}

}  // namespace kite::transmit
