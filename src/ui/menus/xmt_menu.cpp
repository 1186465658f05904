// The XMT menu: send a beacon, the bulletins, a CQ... now, at most one command every 8 s.
#include "messaging/outgoing.h"
#include "tnc/send_packet.h"
#include "transmit/beacons.h"
#include "transmit/own_objects.h"
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/menus/query_menu.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {

// Every accepted key marks what it sends as sent by the operator's command. The mark ends with
// the command: left for the next beacon pass, it would send the status, the position and every
// object again a few seconds later, whatever the command was.
template <void (*Send)(World&)>
void Forced(World& w, const std::string&) {
  w.tx.ModeLetter.assign(1, 'X');
  Send(w);
  w.tx.ModeLetter.clear();
}

void All(World& w) {
  if (w.settings.SpaceMode == 0) transmit::TransmitAll(w, messaging::MessageSenders());
}
void Bulletins(World& w) { messaging::TransmitPass(w, "B"); }
void Cq(World& w) {
  tnc::ChangePath(w);
  tnc::SendPacket(w, 1, "Ping! CQ");
}
// The last acknowledgement sent goes out again on the standard path.
void LastAck(World& w) {
  if (w.msg.LastAck.empty()) return;
  tnc::ChangePath(w);
  tnc::SendPacket(w, 1, w.msg.LastAck);
}
// The numbered outgoing line is due now and retried every 8 s; then the due lines go out.
void Messages(World& w) {
  int n = static_cast<int>(AskNumber(w, "Which MSG line", 0));
  if (!messaging::RetryLineNow(w, n)) return;
  messaging::TransmitPass(w, "");
}

const MenuEntry kXmt[] = {
    {"A", Forced<All>},
    {"B", Forced<Bulletins>},
    {"C", Forced<Cq>},
    {"L", Forced<LastAck>},
    {"M", Forced<Messages>},
    {"O", Forced<transmit::SendObjects>},
    {"P", Forced<transmit::PositionBeacon>},
    {"Q", Forced<QueryMenu>},
    {"R", Forced<transmit::SendResource>},
    {"S", Forced<transmit::StatusBeacon>},
};

}  // namespace

void XmtMenu(World& w) {
  if (!tnc::XmtRateCheck(w)) return;
  std::string key = RunMenu(
      w, "XMT:  All, Bltns, CQ, LastACK, Msgs, Objects, Posit, Query, Resource, Status", kXmt);
  // Nothing sent: the rate timer does not hold the next command back.
  if (key.empty()) w.tnc.LastXmtMenuTime = 0;
}

}  // namespace kite::ui
