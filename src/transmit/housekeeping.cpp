// Housekeeping: the time stamps, the hour change, the beacons and the other steps run every
// 4.5 s.
#include "transmit/housekeeping.h"

#include "gps/local_gps.h"
#include "receive/decode_state.h"
#include "receive/df.h"
#include "station/basic.h"
#include "station/time_stamps.h"
#include "transmit/beacons.h"
#include "transmit/queries.h"
#include "transmit/space.h"

namespace kite::transmit {

void Housekeeping(station::World& w, const OutgoingMessages& messages) {
  float now = w.Now();
  w.loop.HousekeepingDue = now + static_cast<float>(w.dev.random->Next());
  station::RebuildTimeStamps(w);
  w.dev.random->Reseed(now);
  // A fix lock is let go when the line has been quiet for a while.
  if (station::SinceAbs(now, w.rx.LastReceiveTime) > 9) w.localGps.FixLock = 0;
  int hour = static_cast<int>(station::Val(station::Mid(w.time.LocalDHM, 3, 2)));
  if (static_cast<unsigned char>(w.stations.hourly[0].At(1)) - 32 != hour) HourTick(w);
  TransmitAll(w, messages);
  SendPendingQuery(w);
  // Of the status-box refresh: a pending time sync is shown.
  gps::ShowTimeSyncWait(w);
  SpaceStep(w);
}

void HourTick(station::World& w) {
  float& limit = w.rx.PathLimit;
  if (limit > 20 && limit < 39) limit += 1;
  station::RollHourly(w, static_cast<int>(station::Val(station::Mid(w.time.LocalDHM, 3, 2))));
  receive::CancelOldDfReport(w);
  // A time mark in the traffic list; a run of marks with no traffic between them reuses the
  // slot instead of pushing more traffic out.
  auto& table = w.decode.TrafficTable;
  int& index = w.decode.TrafficIndex;
  auto is_mark = [&](int slot) { return table[slot].At(6) == '*'; };
  if (index == 0) {
    index = 1;
  } else {
    int next = index >= receive::MsgCapacity ? 1 : index + 1;
    if (!(is_mark(index) && is_mark(next))) index = next;
  }
  table[index] = "TIME * TICK:" + w.clock().DateText() + " " + w.clock().TimeText();
}

}  // namespace kite::transmit
