// Outgoing queries: their texts, and the one that waits for the next housekeeping step.
#include "transmit/queries.h"

#include "station/basic.h"
#include "station/time_stamps.h"
#include "tnc/send_packet.h"

namespace kite::transmit {

using station::Left;
using station::Str;

std::string AreaQueryText(double lat, double lon_east, double radius) {
  // Left cuts the number text and does not round it: 38.12999 becomes " 38.12", as the leading
  // blank for the sign counts among the six characters.
  return "?KITE?" + Left(Str(lat), 6) + "," + Left(Str(lon_east) + "  ", 7) + "," + Str(radius);
}

std::string DirectedQueryText(const std::string& call, const std::string& letter,
                              const std::string& about, const std::string& msg_number) {
  std::string word = "?KITE?";
  // The size test comes first because only letter[0] is looked up: an empty, longer or lower-case
  // entry falls through to the general "?KITE?".
  if (letter.size() == 1 && std::string("PMOSDT").find(letter[0]) != std::string::npos)
    word = "?KITE" + letter;
  else if (letter == "H")
    word = "?KITEH " + Left(station::UCase(about) + station::Space(9), 9);
  // The call is padded or cut to 9, so the second colon stays at column 11.
  return ":" + Left(call + station::Space(9), 9) + ":" + word + " }" + msg_number;
}

void QueueQuery(station::World& w, const std::string& text) {
  w.tx.QueryText = text;
  w.tx.QueryPending = true;
}

// StatusBoxRefresh calls this only with the screen awake, the TNC port on and no missing-call
// notice showing; until then the query keeps waiting.
void SendPendingQuery(station::World& w) {
  auto& tx = w.tx;
  if (!tx.QueryPending) return;
  tnc::SendPacket(w, 1, tx.QueryText);
  tx.QueryPending = false;
}

void QueueAreaQuery(station::World& w, double lat, double lon_east, double radius) {
  // Counted when queued, so a query replaced before it goes out still counts.
  station::CountHeard(w.stations.hourly[station::MaxStations + 2]);
  QueueQuery(w, AreaQueryText(lat, lon_east, radius));
}

void QueueDirectedQuery(station::World& w, const std::string& call, const std::string& letter,
                        const std::string& about) {
  w.tx.LastQueried = call;
  // The message number is fixed here, not when the query is sent.
  QueueQuery(w, DirectedQueryText(call, letter, about, w.msg.LastMsgNumber));
}

}  // namespace kite::transmit
