#include "receive/df.h"

namespace kite::receive {

// Not built yet: comes with the DF issue.
void BuildDfReport(core::World&, int, int, int, const std::string&, std::string&) {}

}  // namespace kite::receive
