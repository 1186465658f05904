#pragma once
// The local GPS and time sync.
#include <string>

namespace kite::gps {

struct LocalGpsState {};

}  // namespace kite::gps
