#pragma once
// FORMATS Mscatter: the meteor-scatter set-up.
#include "station/world.h"

namespace kite::ui {

// Turns meteor-scatter operation on: asks the beam heading, the power and a beacon text (which
// become the status), the duty cycle and the sector; the path is emptied. The FORMATS menu
// initialises the TNC again afterwards, as after each of its answers.
void MscatterSetup(station::World& w);

}  // namespace kite::ui
