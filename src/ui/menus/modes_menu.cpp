// The MODES menu: automatic space operation, the alternate network, the master relay, the GGA
// output, special operation, waypoint plotting and the local network on the TNC port.
#include "station/settings.h"
#include "tnc/tnc_link.h"
#include "transmit/report_schedule.h"
#include "ui/menus/menu.h"
#include "ui/menus/setup_menus.h"
#include "ui/notices.h"
#include "ui/prompts.h"
#include "ui/settings_lines.h"

namespace kite::ui {

namespace {
void AutoSpace(World& w, const std::string&) {
  auto& s = w.settings;
  if (s.AutoSpace != 0) {
    s.AutoSpace = 0;
  } else {
    s.AutoSpace = s.SpaceMode;
    transmit::AwaitSpaceRelay(w);
  }
}

void AltNet(World& w, const std::string&) {
  w.settings.AltNetTo = AskText(w, "Enter AltNet TO address", w.settings.AltNetTo);
  tnc::InitTnc(w, 0);
}

// The master relay and the local network exclude each other: the relay on takes the station
// off the network.
void Master(World& w, const std::string&) {
  auto& s = w.settings;
  if (!s.RelayKey.empty()) {
    s.RelayKey.clear();
  } else {
    s.RelayKey = ",ZDIGI";
    s.ZipLanMode = 0;
  }
}

void Special(World& w, const std::string&) {
  auto& s = w.settings;
  Toggle(s.SpecialMode);
  if (s.SpecialMode != 0) s.OtherFilter = -1;
  tnc::InitTnc(w, 0);
  ShowModeLine(w);
}

const MenuEntry kModes[] = {
    {"A", AutoSpace},
    {"N", AltNet},
    {"M", Master},
    {"O",
     [](World& w, const std::string&) {
       if (station::DeviceOn(w.settings.GgaOutDevice)) Toggle(w.settings.OutNewGga);
     }},
    {"S", Special},
    {"W", [](World& w, const std::string&) { Toggle(w.localGps.WaypointsOn); }},
    {"Z",
     [](World& w, const std::string&) {
       float& z = w.settings.ZipLanMode;
       z = z != 0 ? 0 : -1;
     }},
};
}  // namespace

void ModesMenu(World& w) {
  RunMenu(w, "MODES:  Autospace, altNet, Master, OutNEWgga, Special, WayPTS, ZipLan", kModes);
  Notice(w, NoticeArea::kSecondRowRight, "", 0);
}

}  // namespace kite::ui
