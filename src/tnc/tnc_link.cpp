#include "tnc/tnc_link.h"

namespace kite::tnc {
// Not built yet: the TNC link comes with its own issue.
void OpenPorts(core::World&) {}
}  // namespace kite::tnc
