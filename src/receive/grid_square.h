#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

struct GridPosition {
  std::string position;  // 18 characters, empty when the locator is invalid
  char symbol = 0;       // "q" for a 4-character locator, "G" for 6
};
GridPosition ParseGridSquare(station::World& w, const std::string& line, int p,
                             const std::string& key);

}  // namespace kite::receive
