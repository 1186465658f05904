#pragma once
#include <string>

#include "station/world.h"

namespace kite::ui {
// The message command: asks for the addressee (unless a default stands) and the text, and
// queues the line. `to` is the addressee chosen already (a hooked or listed station), or empty.
void EnterMessage(station::World& w, const std::string& to = {});
// The keys that send a message (S, F2, a station's Send): the message command with that
// addressee, or the default rules when `call` is empty.
inline void SendMessageTo(station::World& w, const std::string& call) { EnterMessage(w, call); }
// The erase command: the first acknowledged or LOG line goes; when there is none, the operator
// names the outgoing line to erase.
void EraseOutgoing(station::World& w);
}  // namespace kite::ui
