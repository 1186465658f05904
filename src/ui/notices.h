#pragma once
// Framed notice areas on the text layer. Each notice is padded or cut to its area's width and
// framed in the colour its caller gives; nothing is shown while the station is quiet.
#include <string>

#include "station/notice_sink.h"
#include "station/world.h"

namespace kite::ui {
using namespace station;

// The notice areas are declared on the station ground, so that every layer can show a notice;
// they are drawn here.
using station::FrameArea;
using station::FrameRow;
using station::Notice;
using station::NoticeArea;
using station::NoticePlace;
using station::PlaceOf;

// The prompt-row notice of a menu entry this station does not have: " not available yet: NAME".
void NotAvailable(World& w, const std::string& name);

}  // namespace kite::ui
