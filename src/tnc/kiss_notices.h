#pragma once
// What a KISS TNC port has to tell the operator: its line lost, being reopened and back, and
// frames it dropped, shown in the status box.
#include "station/world.h"

namespace kite::tnc {

// Shows the notices the TNC port gathered since the last call (the last one stays in view).
void KissNoticeStep(station::World& w);

}  // namespace kite::tnc
