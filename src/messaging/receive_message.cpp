// Message reception: messages addressed to the operator, alarms, bulletins, group messages and
// the traffic of other stations.
#include "messaging/receive_message.h"

#include "receive/query.h"
#include "receive/traffic.h"
#include "station/basic.h"

namespace kite::messaging {

using station::Instr;
using station::Mid;

std::string AddresseeWord(const std::string& packet, int p) {
  // Up to the first blank from P+3, when it stands within the 9-character field.
  int blank = Instr(p + 3, packet, " ");
  std::string a =
      (blank > 0 && blank <= p + 9) ? Mid(packet, p + 1, blank - p - 1) : Mid(packet, p + 1, 9);
  return station::UCase(a);
}

namespace {

// The rule of ForOperator for an addressee word already read.
bool AddressedToOperator(const station::World& w, std::string_view a, const std::string& packet,
                         int p, bool* exact) {
  std::string_view own = station::RTrimView(w.stations.record[0].ColsView(1, 9));
  bool is_exact = a == own;
  int d = Instr(p + 3, packet, "-");
  if (d == 0 || d > p + 6) d = p + 7;
  int k = d - p - 1;
  bool base = k > 0 && station::LeftView(a, k) == station::LeftView(own, k);
  if (exact) *exact = is_exact;
  return is_exact || base;
}

}  // namespace

bool ForOperator(station::World& w, const std::string& packet, int p, bool* exact) {
  return AddressedToOperator(w, AddresseeWord(packet, p), packet, p, exact);
}

void ReceiveMessage(station::World& w, std::string& packet, int p, const std::string& source9) {
  w.rx.PacketLabel = "Msg:";
  std::string a = AddresseeWord(packet, p);
  bool for_operator = AddressedToOperator(w, a, packet, p, nullptr);
  if (packet.size() <= 20) return;
  if (for_operator) {
    // A directed query is answered; the operator's other messages are neither stored nor
    // acknowledged.
    if (station::SameInCaps(station::MidView(packet, p + 11, 3), "?KI"))
      receive::AnswerQuery(w, packet, p, source9, 0);
    return;
  }
  auto& t = w.stations;
  if (a == "HELP!" && t.CurrentStation >= 0) {
    t.AlarmStation = t.CurrentStation;
    t.record[t.CurrentStation].SetAt(10, 'A');
  }
  if (station::LeftView(a, 3) == "BLN") return;  // bulletins are not kept
  bool group = t.AlarmStation == t.CurrentStation || Instr(w.settings.MsgGroups, a) > 0;
  if (group) return;  // group messages are not kept
  receive::StoreTraffic(w, packet, p, source9, a);
}

}  // namespace kite::messaging
