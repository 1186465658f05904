// The FORMATS menu: the form of the own position beacons. Whatever is answered, the TNC is
// initialised again for the format in force.
#include "tnc/tnc_link.h"
#include "transmit/report_schedule.h"
#include "ui/menus/menu.h"
#include "ui/menus/setup_menus.h"
#include "ui/mscatter_entry.h"
#include "ui/notices.h"

namespace kite::ui {

namespace {
void Format(World& w, const std::string& key) {
  auto& s = w.settings;
  s.XmtFormat = key == "3" ? 3 : key == "C" ? -1 : 10;
}
void Grid(World& w, const std::string& key) { w.settings.GridFormat = key == "G" ? -1 : 99; }

void Normal(World& w, const std::string&) {
  auto& s = w.settings;
  s.SpaceMode = s.MeteorScatterMode = s.AutoSpace = s.GridFormat = 0;
  w.rx.PathLimit = 39;
  s.XmtFormat = 0;
}

// Space operation on: relayed packets are not yet heard; off: no automatic space either.
void Space(World& w, const std::string&) {
  auto& s = w.settings;
  Toggle(s.SpaceMode);
  if (s.SpaceMode != 0)
    transmit::AwaitSpaceRelay(w);
  else
    s.AutoSpace = 0;
}

const MenuEntry kFormats[] = {
    {"3CD", Format}, {"G[", Grid}, {"M", [](World& w, const std::string&) { MscatterSetup(w); }},
    {"N", Normal},   {"S", Space},
};
}  // namespace

void FormatsMenu(World& w) {
  RunMenu(w,
          "FORMATS:  3rdParty, Compressed, Decimal, Grid-Square, [GG##gg], Mscatter, NORMAL, "
          "Space",
          kFormats);
  tnc::InitTnc(w, 0);
  Notice(w, NoticeArea::kSecondRowRight, "", 0);
}

}  // namespace kite::ui
