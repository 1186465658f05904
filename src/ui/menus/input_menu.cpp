// The INPUT menu: the own objects and position markers, the DF and power-height-gain reports,
// the elevation-angle altitude, the resource line and the own data of INPUT MY.
#include "receive/station_update.h"
#include "transmit/own_objects.h"
#include "ui/df_entry.h"
#include "ui/menus/menu.h"
#include "ui/menus/operating_menus.h"
#include "ui/notices.h"
#include "ui/object_entry.h"
#include "ui/settings_lines.h"

namespace kite::ui {

namespace {

// Every entry but AddOBJ works on the own station.
void OwnFirst(World& w) {
  w.stations.CurrentStation = 0;
  w.rx.WorkRecord = w.stations.record[0];
}

void Add(World& w, const std::string&) { AddObject(w); }

void Df(World& w, const std::string&) {
  OwnFirst(w);
  EnterDfReport(w);
  w.rx.WorkRecord = w.stations.record[0];
  w.stations.CurrentStation = 0;
  receive::UpdateStation(w);
}

void Elevation(World& w, const std::string&) { EnterElevation(w); }

void My(World& w, const std::string&) {
  OwnFirst(w);
  InputMyMenu(w);
}

void Phg(World& w, const std::string&) {
  OwnFirst(w);
  EnterPhg(w, "PHG");
}

void Resource(World& w, const std::string&) {
  OwnFirst(w);
  EnterResource(w);
}

void Marker(World& w, const std::string& key) {
  OwnFirst(w);
  transmit::SavePosMarker(w, key == "U" ? " +" : " *", receive::UpdateStation);
}

const MenuEntry kInput[] = {
    {"A", Add}, {"D", Df}, {"E", Elevation}, {"M", My}, {"P", Phg}, {"R", Resource}, {"SU", Marker},
};

}  // namespace

std::string InputMenu(World& w) {
  std::string key = RunMenu(
      w, "INPUT:  AddOBJ, DF, EL-angle, MYdata>, PwrHtGain, Resource, Save-pos, Up-pos", kInput);
  ShowSettings(w);
  return key;
}

}  // namespace kite::ui
