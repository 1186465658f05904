// The own reports' schedule moved from outside the beacon pass.
#include "transmit/report_schedule.h"

namespace kite::transmit {

void ReportSoon(station::World& w, OwnReport report, float in, float period) {
  auto& tx = w.tx;
  float& next = report == OwnReport::kPosition ? tx.NextPositTime : tx.NextStatusTime;
  float& current = report == OwnReport::kPosition ? tx.PositPeriod : tx.StatusPeriod;
  next = w.Now() + in;
  // With the default 0 only the due time moves and the decay goes on from the period already
  // reached.
  if (period > 0) current = period;
}

void SpaceRelayedNow(station::World& w) {
  w.tx.SpaceRelayed = true;
  // SpaceStep measures its 600 s from this time before it drops the success.
  w.tx.SpaceRelayedTime = w.Now();
  float max = w.settings.MaxPeriod;
  ReportSoon(w, OwnReport::kPosition, max, max);
  ReportSoon(w, OwnReport::kStatus, max, max);
}

void RestartPositionReports(station::World& w, float period) {
  w.tx.NextPositTime = w.Now();
  // Set directly because ReportSoon would ignore a period of 0 or less.
  w.tx.PositPeriod = period;
}

void WeatherEntered(station::World& w) {
  ReportSoon(w, OwnReport::kPosition, 0, 15);
  ReportSoon(w, OwnReport::kStatus, 0, 15);
  w.tx.WxEnterTime = w.Now();
}

// Clearing the flag lets SpaceStep act on a new sighting again; the time of the last success
// stays.
void AwaitSpaceRelay(station::World& w) { w.tx.SpaceRelayed = false; }

// An "X" left here makes SendObject send objects that are not due, and without growing their
// periods.
void NoteMenuChoice(station::World& w, char letter) { w.tx.ModeLetter.assign(1, letter); }

}  // namespace kite::transmit
