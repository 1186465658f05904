// The INPUT menu: the own station's objects, DF report, power-height-gain, resources and the
// position markers, and the own data of INPUT MY.
#include "receive/station_update.h"
#include "transmit/own_objects.h"
#include "ui/df_entry.h"
#include "ui/menus/menu.h"
#include "ui/menus/operating_menus.h"
#include "ui/menus/pending.h"
#include "ui/settings_lines.h"

namespace kite::ui {

namespace {
// The entries below work on the own record.
void OwnRecord(World& w) {
  w.stations.CurrentStation = 0;
  w.rx.WorkRecord = w.stations.record[0];
}

void Df(World& w, const std::string&) {
  OwnRecord(w);
  EnterDfReport(w);
  w.rx.WorkRecord = w.stations.record[0];
  receive::UpdateStation(w);
}

void Marker(World& w, const std::string& key) {
  OwnRecord(w);
  SavePosMarker(w, key == "S" ? " *" : " +");
}

const MenuEntry kInput[] = {
    {"A", [](World& w, const std::string&) { AddObject(w); }},
    {"D", Df},
    // The elevation angle belongs to a hooked station: its key H.
    {"E", [](World& w, const std::string&) { OwnRecord(w); }},
    {"M",
     [](World& w, const std::string&) {
       OwnRecord(w);
       InputMyMenu(w);
     }},
    {"P",
     [](World& w, const std::string&) {
       OwnRecord(w);
       EnterPhg(w, "PHG");
     }},
    {"R",
     [](World& w, const std::string&) {
       OwnRecord(w);
       transmit::SendResource(w);
     }},
    {"SU", Marker},
};
}  // namespace

std::string InputMenu(World& w) {
  std::string key = RunMenu(
      w, "INPUT:  AddOBJ, DF, EL-angle, MYdata>, PwrHtGain, Resource, Save-pos, Up-pos", kInput);
  ShowSettings(w);
  return key;
}

}  // namespace kite::ui
