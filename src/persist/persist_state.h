#pragma once
// Files of the installation tree and their state.
#include <string>

namespace kite::persist {

struct PersistState {};

}  // namespace kite::persist
