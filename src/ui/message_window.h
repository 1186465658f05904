#pragma once
// The message window: the outgoing lines and the received messages in a framed block of text
// rows at the bottom of the screen, over the map or under the messages page header; the
// operator's removal of the oldest received message; the redraw after the tables changed. The
// messages page and the bulletin page, and the reminder of a new bulletin.
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::ui {
using namespace station;

// The top text row of the window for the lines held now: PromptRow - 2 less one row a line,
// never above row 1.
int MessageWindowTop(const World& w);
// True while the window is shown: every drawing adds "READ" to the display mode, which stays
// until the display mode is next replaced.
bool MessageWindowShown(const World& w);
// A table line as the window shows it: cut before its message number, the "{" searched from
// its fifth-last character (a line of 5 characters or fewer is shown whole).
std::string_view WithoutNumber(std::string_view line);

// Draws the window and returns its top row.
int DrawMessageWindow(World& w);
// K: removes the oldest received message while the window is shown; the window is drawn again
// in any case.
void KillOldestMessage(World& w);
// Once a main-loop pass: the window drawn again after the message tables changed, when it is
// shown or a new message came (and the station is not quiet).
void RefreshMessageWindow(World& w);

// R: the messages page, its help lines and the window under them.
void ShowMessagesPage(World& w);
// B: the bulletin page ("BLTN"), the bulletins in table order.
void ShowBulletinPage(World& w);
// Alt-E on the bulletin page: every bulletin group shown again.
void ResetBulletinSelection(World& w);

// "NEW BULLETIN! CK B-PAGE" at most every 10 s while a bulletin is unread; `shown` holds when
// it was shown last. After a command the notice also tells of the reduced network and is sounded
// in Morse.
void NewBulletinReminder(World& w, float& shown, bool after_command);
// Once a main-loop pass: the notice alone, so that a station left alone shows it too.
inline void BulletinReminderPass(World& w) {
  NewBulletinReminder(w, w.pages.LastBulletinReminder, false);
}

}  // namespace kite::ui
