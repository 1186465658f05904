#pragma once
// Map lists, map slots and drawing state.
#include <string>

namespace kite::map {

struct MapExtraState {};

}  // namespace kite::map
