// The meteor-scatter set-up: heading, power and text in the status, duty cycle and sector.
#include "ui/mscatter_entry.h"

#include "station/basic.h"
#include "station/station_table.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_link.h"
#include "transmit/space.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;

void MscatterSetup(World& w) {
  auto& s = w.settings;
  const auto& tx = w.tx;
  s.MeteorScatterMode = -1;
  // Meteor trails carry a packet one hop at best: longer paths are not worth hearing.
  w.rx.PathLimit = 4;
  char heading = transmit::HeadingCharacter(AskNumber(w, "Enter beam heading", 0));
  char power = transmit::PowerCharacter(AskNumber(w, "Enter transmitter power", 100));
  std::string text = AskTypedText(w, "Enter BText if any", "");
  auto& status = w.status.line[0];
  status.Put(1, Left(tnc::OwnCall(w) + Space(9), 9) + " " + w.time.LocalStamp, 17);
  status.Put(26, text + "^" + heading + power, StatusLine::kWidth - 25);
  float duty = AskNumber(w, "Enter XMT duty cycle in percent", tx.MscatterDuty);
  s.UnprotoPath.clear();
  tnc::ChangePath(w);
  const auto& own = w.stations.record[0];
  int sector = transmit::DefaultSector(RecordLatitude(own), RecordLongitude(own));
  float chosen = AskNumber(w, "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector", sector);
  transmit::SetMscatterTiming(w, chosen >= 1 && chosen <= 4 ? static_cast<int>(chosen) : sector,
                              duty);
}

}  // namespace kite::ui
