// The XMT menu: send a beacon, the bulletins, a CQ... now, at most one command every 8 s.
#include "tnc/send_packet.h"
#include "ui/menus/menus.h"
#include "ui/menus/pending.h"
#include "ui/prompts.h"

namespace kite::ui {

void XmtMenu(World& w) {
  if (!tnc::XmtRateCheck(w)) return;
  std::string k =
      AskKey(w, "XMT:  All, Bltns, CQ, LastACK, Msgs, Objects, Posit, Query, Resource, Status");
  if (k.size() != 1 || std::string("ABCLMOPQRS").find(k[0]) == std::string::npos) {
    // Nothing sent: the rate timer does not hold the next command back.
    w.tnc.LastXmtMenuTime = 0;
    return;
  }
  w.tx.ModeLetter.assign(1, 'X');
  switch (k[0]) {
    case 'A':
      if (w.settings.SpaceMode == 0) TransmitAll(w);
      break;
    case 'C':
      tnc::ChangePath(w);
      tnc::SendPacket(w, 1, "Ping! CQ");
      break;
    case 'P':
      PositionBeacon(w);
      break;
    case 'Q':
      QueryMenu(w);
      break;
    case 'S':
      StatusBeacon(w);
      break;
    default:
      XmtCommand(w, k);
      break;
  }
}

}  // namespace kite::ui
