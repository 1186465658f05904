#pragma once
// The position question: the latitude and longitude of an 18-character position text
// (latitude DDMM.hhN, the symbol table, longitude DDDMM.hhW).
#include <string>

#include "station/world.h"

namespace kite::ui {

// Asks "Latitude" and "Longitude" with the parts of `field` as defaults (the digits the view's
// range cannot tell blanked first) until the answer has the right form; true with the answer
// in `field`, false when no answer can come (the program is ending, the key script is done).
bool EnterPosition(station::World& w, std::string& field);
// INPUT MYdata Posit: the question on the own position; the own record takes the answer (its
// next beacon then restarts fast reporting).
bool EnterOwnPosition(station::World& w);
// The question on the map cursor's position; the cursor moves to the answer.
bool EnterPositionAtCursor(station::World& w);

}  // namespace kite::ui
