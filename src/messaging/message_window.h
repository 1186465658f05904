#pragma once
// What the screen has shown of the message tables: the message window drawn or taken off the
// map, its redraw after a change, the bulletins looked at.
#include "station/world.h"

namespace kite::messaging {

// The message window is drawn: it is up, and the new message is no longer new.
void MarkWindowDrawn(station::World& w);
// A full redraw of the map left the window off it.
void MarkWindowOff(station::World& w);
// The tables changed: the window is drawn again at the next pass.
void MarkWindowStale(station::World& w);
// True once after a change: the window's redraw is taken by the caller.
bool TakeWindowStale(station::World& w);
// The bulletin page was shown: no bulletin is new any more.
void MarkBulletinsSeen(station::World& w);

}  // namespace kite::messaging
