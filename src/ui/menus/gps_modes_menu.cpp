// The GPS MODES menu: which sentences the GPS gives, and how it shares a port with the TNC.
#include "gps/nmea_log.h"
#include "ui/menus/menu.h"
#include "ui/menus/setup_menus.h"

namespace kite::ui {

namespace {
void Sentences(World& w, const std::string& key) {
  w.settings.GpsSentenceMode = key == "G" ? 7 : key == "R" ? -7 : 0;
}

// The GPS on the TNC port, reporting at the device rate and not switched off.
void GpsOnTncPort(Settings& s) {
  s.GpsOnTncPort = -1;
  s.DeviceXmtRate = 180;
  s.GpsOnTncPortOff = 0;
}

// A single port switched between the TNC and the GPS: HSP, or ESP; either letter switches
// the one on back off.
void SwitchedPort(World& w, const std::string& key) {
  auto& s = w.settings;
  if (s.SingleSwitchedPort == 0) {
    s.SingleSwitchedPort = key == "H" ? -1 : -2;
    GpsOnTncPort(s);
  } else {
    s.SingleSwitchedPort = 0;
    s.GpsOnTncPort = 0;
  }
}

const MenuEntry kGpsModes[] = {
    {"BGR", Sentences},
    {"HE", SwitchedPort},
    {"K", [](World& w, const std::string&) { w.settings.KlynasGps = -1; }},
    {"M",
     [](World& w, const std::string&) {
       float& g = w.settings.GpsOnTncPort;
       g = g != 99 ? 99 : 0;
     }},
    {"N", [](World& w, const std::string&) { gps::NmeaLogToggle(w); }},
    {"S",
     [](World& w, const std::string&) {
       auto& s = w.settings;
       if (s.GpsOnTncPort != 0)
         s.GpsOnTncPort = 0;
       else
         GpsOnTncPort(s);
     }},
};
}  // namespace

void GpsModesMenu(World& w) {
  RunMenu(w, "GPS MODES:   BothGGA/RMC, ESP, GGA, HSP, Klynas, My$, NMEAlog, RMC, SPM", kGpsModes);
}

}  // namespace kite::ui
