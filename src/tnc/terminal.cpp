#include "tnc/terminal.h"

namespace kite::tnc {
// Not built yet: the terminal comes with the TNC link issue.
void Terminal(core::World&, const std::string&, const std::string&) {}
}  // namespace kite::tnc
