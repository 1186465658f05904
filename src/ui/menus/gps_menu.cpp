// The GPS menu of SETUP: "Timesync" has the next GPS time set the clock's minutes and seconds;
// the other entries belong to the GPS settings.
#include "gps/local_gps.h"
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/menus/pending.h"

namespace kite::ui {

namespace {
const MenuEntry kGps[] = {
    {"T", [](World& w, const std::string&) { gps::RequestTimeSync(w); }},
    {"DMOPW", GpsCommand},
};
}  // namespace

void GpsMenu(World& w) {
  RunMenu(w, "GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints", kGps);
}

}  // namespace kite::ui
