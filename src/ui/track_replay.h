#pragma once
// The track replay: the stored tracks (or one call's) drawn again record by record, at a step
// delay the operator changes with keys, the view following the one call chosen.
#include <string>
#include <vector>

#include "station/world.h"

namespace kite::ui {
// Asks for the call and replays the records given, or the track memory when `records` is
// null, `step` seconds apart until a key changes it; ends at "Q" or after the last record.
void TrackReplay(station::World& w, const std::vector<std::string>* records = nullptr,
                 float step = 0.4f);
}  // namespace kite::ui
