// XMT Query: every station in an area around the map cursor, or one station for its position,
// status, messages, objects, the stations it hears, the heard counts of another, or its path.
#include "ui/menus/query_menu.h"

#include "station/basic.h"
#include "transmit/queries.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;

void QueryMenu(World& w) {
  std::string k =
      AskKey(w, "Query for: All, Directs, Heard-other, Msgs, Objects, Posit, Rng, Status, Trace");
  // An area query through a gateway would ask another network's whole area: a gated path asks
  // one station instead.
  if (k == "R" && Instr(w.tnc.TncPath, "GATE") == 0) {
    float radius = AskNumber(w, "Enter Query radius in miles", w.settings.HfMode != 0 ? 4096 : 64);
    transmit::QueueAreaQuery(w, w.map.CursorLat, -w.map.CursorLon, radius);
    return;
  }
  std::string call = AskText(w, "Station to Query", w.tx.LastQueried);
  std::string about;
  if (k == "H") about = AskText(w, "Enter station or object to query " + call + " for", "");
  transmit::QueueDirectedQuery(w, call, k, about);
}

}  // namespace kite::ui
