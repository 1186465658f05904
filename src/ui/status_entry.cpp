// The own status text: shown, asked for, and put in force with a fresh schedule.
#include "ui/status_entry.h"

#include "station/basic.h"
#include "station/station_table.h"
#include "tnc/tnc_link.h"
#include "transmit/beacons.h"
#include "ui/notices.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;

void EnterStatus(World& w) {
  auto& own = w.status.line[0];
  Notice(w, NoticeArea::kPromptRow, " Status Text is: " + Left(own.From(18), 63), 10);
  std::string text = AskTypedText(w, "Enter your STATUS text", "");
  if (text.empty() || w.settings.Locked != 0) return;
  // The own line keeps its place at the head of the status table; the table's update puts the
  // call, the local stamp and the text together, logs the change and refreshes an open page.
  std::string call = tnc::OwnCall(w);
  own.Put(1, call, 9);
  auto& rx = w.rx;
  rx.StatusKey = call;
  rx.StatusText = ">" + w.time.ZuluStamp + text;
  rx.StatusIsTncId = false;
  rx.PacketIsObject = false;
  rx.StatusUpdate = true;
  UpdateStatus(w);
  transmit::RestartStatus(w);
}

}  // namespace kite::ui
