#include "tnc/tnc_link.h"

namespace kite::tnc {
// Not built yet: the TNC link comes with its own issue.
void OpenPorts(core::World&) {}
}  // namespace kite::tnc

// --- asked by the first run and SETUP-Ports; the TNC link fills it in ---
namespace kite::tnc {
// Not built yet: the port questions come with the TNC link.
void PortQuestions(core::World&) {}
}  // namespace kite::tnc
