#pragma once
#include <string>

#include "station/notice_sink.h"
#include "station/world.h"

namespace kite::ui {
using namespace station;
// The live line of an open page is declared on the station ground and drawn here.
using station::LiveLineRefresh;
}  // namespace kite::ui
