#pragma once
// Files of the installation tree and their state.
#include <array>
#include <string>

#include "core/fixed_text.h"

namespace kite::persist {

struct PersistState {
  // Resource and DX lines; line 0 is the own resource line, 1..9 the DX list.
  std::array<core::FixedText<70>, 10> DxTable{};
  bool ExplicitSave = false;  // FILE-Save and FILE-Quit: track history and log are saved too
};

}  // namespace kite::persist
