// The first-run questions, asked when there is no configuration file: the call sign, the ports
// and devices, the PC clock, the time zone and the own position; the rest starts at its
// first-run value.
#include "ui/first_run.h"

#include "platform/clock.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "transmit/queries.h"
#include "ui/port_questions.h"
#include "ui/position_entry.h"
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
  // 4: the zone and daylight-saving time the system clock keeps are offered.
  platform::ZoneAt zone = platform::SystemZone(w.clock().Now());
  s.TimeZone = zone.standard_hours;
  s.PcClockZulu = 0;
  if (AskKey(w, "PC clock in (Z)ulu or (L)ocal? [L]") == "Z") s.PcClockZulu = -1;
  s.TimeZone = AskNumber(w, "Time Zone (-5 if EST, -8 if PST etc)", s.TimeZone);
  if (zone.daylight)
    s.DaylightSaving = AskKey(w, "Daylight Savings (Y/n)") == "N" ? 0 : -1;
  else if (AskKey(w, "Daylight Savings (y/N)") == "Y")
    s.DaylightSaving = -1;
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
  transmit::QueueQuery(w, w.tx.QueryText);
  OwnPositionQuestion(w);
}

void OwnPositionQuestion(station::World& w) {
  auto& own = w.stations.record[0];
  if (station::RecordLatitude(own) != 0) return;
  std::string field = own.Cols(19, 36);
  if (!EnterPosition(w, field)) return;
  station::StationRecord entered = own;
  entered.Put(19, field, 18);
  // An empty answer keeps the position unknown.
  if (!station::HasPosition(entered)) return;
  own = entered;
  w.own.OwnLat = static_cast<float>(station::RecordLatitude(own));
  w.own.OwnLon = static_cast<float>(station::RecordLongitude(own));
  // The view opens on the station's own surroundings.
  w.map.CenterLat = w.own.OwnLat;
  w.map.CenterLon = w.own.OwnLon;
  w.map.ViewRange = kOwnAreaRange;
}

}  // namespace kite::ui
