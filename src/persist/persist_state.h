#pragma once
// Files of the installation tree and their state.
#include <array>
#include <string>

#include "station/fixed_text.h"

namespace kite::persist {

struct PersistState {
  bool ExplicitSave = false;  // FILE-Save and FILE-Quit: track history and log are saved too
};

}  // namespace kite::persist
