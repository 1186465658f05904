#pragma once
#include <string>

#include "core/world.h"

namespace kite::tnc {
// Opens the serial ports and initialises the TNC.
void OpenPorts(core::World& w);

// --- asked by the first run and SETUP-Ports; the TNC link fills it in ---
// The port questions: TNC and auxiliary ports, speeds, band, TNC type and the device on the
// second port.
void PortQuestions(core::World& w);
}  // namespace kite::tnc
