// The BANDS menu: HF or VHF operation, and transmission on both ports of a dual-port TNC.
#include "station/basic.h"
#include "tnc/tnc_link.h"
#include "ui/menus/menu.h"
#include "ui/menus/operating_menus.h"

namespace kite::ui {

namespace {
// HF drops the VHF relay path, VHF gives an empty path the relay. The TNC is told when it has
// two ports, is of the AEA family (whose band settings live in it), or the path changed.
void Band(World& w, const std::string& key) {
  auto& s = w.settings;
  const std::string before = s.UnprotoPath;
  if (key == "H") {
    s.HfMode = -1;
    if (station::Mid(s.UnprotoPath, 6, 5) == "RELAY") s.UnprotoPath.clear();
  } else {
    s.HfMode = 0;
    if (s.UnprotoPath.empty()) s.UnprotoPath = " VIA RELAY";
  }
  if (s.DualPort != 0 || tnc::TncTypeNumber(w) == -1 || s.UnprotoPath != before) tnc::InitTnc(w, 0);
}

const MenuEntry kBands[] = {
    {"HV", Band},
    {"2", [](World& w, const std::string&) { Toggle(w.settings.BothPorts); }},
};
}  // namespace

void BandsMenu(World& w) { RunMenu(w, "BANDS:  2PORT,  HF,  VHF", kBands); }

}  // namespace kite::ui
