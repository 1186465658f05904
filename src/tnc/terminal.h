#pragma once
#include <functional>
#include <string>

#include "station/world.h"

namespace kite::tnc {
// The terminal's time-out factor follows the band: 2 on HF, 1 on VHF.
void SetTerminalFactor(station::World& w);
// The connected-mode handler: a connection notice of the TNC sounds "QRV" and opens the TNC
// terminal with the notice as its message; mode "T" for the TNC port.
// Each line the TNC prints meanwhile goes to `heard`.
void Terminal(station::World& w, const std::string& mode, const std::string& message,
              const std::function<void(const std::string&)>& heard);
}  // namespace kite::tnc
