#pragma once
// The two settings lines above the prompt row: the state of nearly every switch as short tags,
// redrawn after every menu that changes one.
#include <string>

#include "station/world.h"

namespace kite::ui {

// The texts of the two lines as they are drawn (the second one also switches the timed
// transmissions off while the TNC port is off).
std::string SettingsLineText(station::World& w);
std::string ModeLineText(station::World& w);
// Draws both lines, framed; nothing is drawn while the screen dozes.
void ShowSettings(station::World& w);
// Draws only the second line.
void ShowModeLine(station::World& w);
// Tab: the settings lines.
void ShowSettingsLine(station::World& w);

}  // namespace kite::ui
