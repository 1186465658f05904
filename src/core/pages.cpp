#include "core/pages.h"

namespace kite::core {
// Not built yet: the text pages come with their own issue.
void LiveLineRefresh(World&, const std::string&) {}
}  // namespace kite::core
