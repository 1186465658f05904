// The GPS menu of SETUP: forwarding of DGPS corrections, the GPS on the TNC port switched off
// for a while, the time sync and the waypoint upload.
#include "gps/local_gps.h"
#include "station/basic.h"
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/menus/setup_menus.h"
#include "ui/notices.h"

namespace kite::ui {

namespace {
const MenuEntry kGps[] = {
    {"D", [](World& w, const std::string&) { Toggle(w.settings.DgpsForward); }},
    {"M", [](World& w, const std::string&) { GpsModesMenu(w); }},
    {"O", [](World& w, const std::string&) { Toggle(w.settings.GpsOnTncPortOff); }},
    // "Plot" has nothing to change here.
    {"P", [](World&, const std::string&) {}},
    {"T", [](World& w, const std::string&) { gps::RequestTimeSync(w); }},
    {"W", [](World& w, const std::string&) { UploadWaypoints(w); }},
};
}  // namespace

std::string GpsSettingsMenu(World& w) {
  return RunMenu(w, "GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints", kGps);
}

void GpsMenu(World& w) { GpsSettingsMenu(w); }

std::string WaypointSentence(const StationRecord& r) {
  std::string name = station::RTrim(r.Cols(1, 9));
  if (name.size() > 6) name = station::Right(name, 6);
  name = station::LTrim(name);
  return "$GPWPL," + r.Cols(19, 7) + "," + r.Cols(26, 1) + "," + r.Cols(28, 8) + "," +
         r.Cols(36, 1) + "," + name + "\r\n";
}

void UploadWaypoints(World& w) {
  auto* gps = w.dev.aux.get();
  if (station::DeviceOn(w.settings.GpsDevice) && gps && gps->IsOpen()) {
    for (int i = 1; i <= w.stations.StationCount; ++i) {
      const StationRecord& r = w.stations.record[i];
      if (r.At(11) == '-' || r.At(11) == '_') continue;
      gps->Write(WaypointSentence(r));
    }
  }
  Notice(w, NoticeArea::kPromptRow,
         "On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?", 14);
}

}  // namespace kite::ui
