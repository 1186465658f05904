// The own reports' schedule moved from outside the beacon pass.
#include "transmit/report_schedule.h"

namespace kite::transmit {

void ReportSoon(station::World& w, OwnReport report, float in, float period) {
  auto& tx = w.tx;
  float& next = report == OwnReport::kPosition ? tx.NextPositTime : tx.NextStatusTime;
  float& current = report == OwnReport::kPosition ? tx.PositPeriod : tx.StatusPeriod;
  next = w.Now() + in;
  if (period > 0) current = period;
}

void SpaceRelayedNow(station::World& w) {
  w.tx.SpaceRelayed = true;
  w.tx.SpaceRelayedTime = w.Now();
  float max = w.settings.MaxPeriod;
  ReportSoon(w, OwnReport::kPosition, max, max);
  ReportSoon(w, OwnReport::kStatus, max, max);
}

}  // namespace kite::transmit
