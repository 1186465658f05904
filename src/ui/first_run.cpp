// The first-run questions, asked when there is no configuration file: the call sign, the ports
// and devices, the PC clock and the time zone; the rest starts at its first-run value.
#include "ui/first_run.h"

#include "station/basic.h"
#include "station/time_stamps.h"
#include "ui/port_questions.h"
#include "ui/prompts.h"

namespace kite::ui {

void FirstRun(station::World& w) {
  auto& s = w.settings;
  // 1.
  s.OwnerInfo =
      "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\";
  s.SpaceCalls = transmit::kDefaultSpaceCalls;
  // 2.
  std::string call;
  while (call.size() < 3) call = AskText(w, "Radio CALLSIGN", "NOCALL");
  w.own.MyCall = station::Left(station::UCase(call) + station::Space(9), 9);
  // 3.
  s.TncBaud = 9600;
  s.TncLabel = "TNC";
  s.AuxBaud = 4800;
  PortQuestions(w);
  // 4.
  s.TimeZone = -5;
  s.PcClockZulu = 0;
  if (AskKey(w, "PC clock in (Z)ulu or (L)ocal? [L]") == "Z") s.PcClockZulu = -1;
  s.TimeZone = AskNumber(w, "Time Zone (-5 if EST, -8 if PST etc)", s.TimeZone);
  if (AskKey(w, "Daylight Savings (y/N)") == "Y") s.DaylightSaving = -1;
  // 5.
  station::RebuildTimeStamps(w);
  w.display.DisplayMode = " MP";
  // 6: no position yet; the primary symbol table and PHG 5230.
  auto& own = w.stations.record[0];
  own = w.own.MyCall + " @" + w.time.ZuluStamp + "0000.00N/00000.00W/PHG5230";
  w.status.line[0] = own.Cols(1, 10) + w.time.LocalStamp + ">" + w.time.ZuluStamp + "NONE";
  w.own.OwnLat = 0;
  w.own.OwnLon = 0;
  // 7.
  w.map.CenterLon = 76.48f;
  w.map.CenterLat = 38.98f;
  w.map.ViewRange = 1;
  // 8: the new station asks its neighbours at its first housekeeping step.
  w.tx.QueryPending = true;
}

}  // namespace kite::ui
