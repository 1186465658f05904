// The messages page (key R): the title with the message groups, the help lines and the message
// window under them.
#include "ui/message_window.h"
#include "ui/page_frame.h"

namespace kite::ui {
using namespace station;

namespace {

constexpr const char* kHelp[] = {
    "KITE has one page for FROM/TO messages.  More msgs will be rejected.   Use S to",
    "send, E to erase your lines or K to kill old msgs.  Use F2 to REPLY to last msg",
    "To copy a msg, enter a single digit line#.  Send shorterm Bulletins to BLN# and",
    "longterm announcements to BLNA, or to groups as BLN#GRP.  Msgs are saved on the",
    "LIST-LOG page & LOGS directory if LOG is on.  Messgs to LOG & MSG are saved but",
    "not sent. If 1st msg is to REPLY, KITE AutoAnswers incoming msgs.  W shows WHEN",
    "is next xmission",
};

}  // namespace

void ShowMessagesPage(World& w) {
  // The page has no name of its own: the window it ends with makes the display mode "READ".
  DrawPageFrame(w, {"", 5, 5, " MESSAGES TO/FROM YOU and MSGgroups " + w.settings.MsgGroups});
  int row = 4;
  for (const char* line : kHelp) w.screen().PrintAt(row++, 1, line, 15);
  DrawMessageWindow(w);
}

}  // namespace kite::ui
