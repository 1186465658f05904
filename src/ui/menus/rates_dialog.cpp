// SETUP Rates: how often the devices' readings refresh the screen and go out on the air.
#include "station/basic.h"
#include "transmit/report_schedule.h"
#include "ui/menus/setup_menus.h"
#include "ui/prompts.h"

namespace kite::ui {

void RatesDialog(World& w) {
  auto& s = w.settings;
  // A GPS on the TNC port reports at the transmit rate alone, unless the port is switched.
  if (s.GpsOnTncPort == 0 || s.SingleSwitchedPort != 0) {
    s.ScreenRefresh =
        AskNumber(w, "Enter GPS/LORAN/WX/DF screen refresh rate in secs", s.ScreenRefresh);
    if (station::DeviceOn(s.DfDevice)) s.ScreenRefresh = std::max(s.ScreenRefresh, 1.0f);
    if (station::DeviceOn(s.WxDevice)) s.ScreenRefresh = std::max(s.ScreenRefresh, 5.0f);
    if (station::DeviceOn(s.GpsDevice) || s.KlynasGps != 0)
      s.ScreenRefresh = std::max(s.ScreenRefresh, 5.0f);
  }
  s.DeviceXmtRate =
      AskNumber(w, "Enter transmit rate for GPS/WX/DF packets in secs", s.DeviceXmtRate);
  transmit::RestartPositionReports(w, static_cast<float>(station::Int(s.DeviceXmtRate / 2)));
  // The beacon period follows the rate answered; the rate itself is never below 10 s.
  s.DeviceXmtRate = std::max(s.DeviceXmtRate, 10.0f);
}

}  // namespace kite::ui
