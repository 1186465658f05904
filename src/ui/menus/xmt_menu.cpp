// The XMT menu: send a beacon, the bulletins, a CQ... now, at most one command every 8 s.
#include "messaging/outgoing.h"
#include "tnc/send_packet.h"
#include "transmit/beacons.h"
#include "transmit/own_objects.h"
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/menus/pending.h"

namespace kite::ui {

namespace {

// Every accepted key marks what follows as sent by the operator's command.
template <void (*Send)(World&)>
void Forced(World& w, const std::string&) {
  w.tx.ModeLetter.assign(1, 'X');
  Send(w);
}

void All(World& w) {
  if (w.settings.SpaceMode == 0) transmit::TransmitAll(w, messaging::MessageSenders());
}
void Cq(World& w) {
  tnc::ChangePath(w);
  tnc::SendPacket(w, 1, "Ping! CQ");
}
void Objects(World& w) { transmit::SendObjects(w); }
void Resource(World& w) { transmit::SendResource(w); }
void Other(World& w, const std::string& key) {
  w.tx.ModeLetter.assign(1, 'X');
  XmtCommand(w, key);
}

const MenuEntry kXmt[] = {
    {"A", Forced<All>},
    {"C", Forced<Cq>},
    {"P", Forced<transmit::PositionBeacon>},
    {"Q", Forced<QueryMenu>},
    {"S", Forced<transmit::StatusBeacon>},
    {"O", Forced<Objects>},
    {"R", Forced<Resource>},
    {"BLM", Other},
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
