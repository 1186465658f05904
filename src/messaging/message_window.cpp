// The flags the screen leaves in the message tables.
#include "messaging/message_window.h"

namespace kite::messaging {

// Keeps the flags through which message changes and screen drawing tell each other what is new,
// shown or due for redraw.
void MarkWindowDrawn(station::World& w) {
  w.msg.NewMsgFlag = false;
  w.msg.MessageWindowUp = true;
}

void MarkWindowOff(station::World& w) { w.msg.MessageWindowUp = false; }

void MarkWindowStale(station::World& w) { w.msg.MessageWindowStale = true; }

bool TakeWindowStale(station::World& w) {
  // Reading clears the flag, so several changes cause one redraw.
  if (!w.msg.MessageWindowStale) return false;
  w.msg.MessageWindowStale = false;
  return true;
}

void MarkBulletinsSeen(station::World& w) { w.msg.NewBulletinFlag = false; }

}  // namespace kite::messaging
