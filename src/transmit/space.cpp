// Satellite and meteor-scatter operation.
#include "transmit/space.h"

#include <algorithm>
#include <cmath>

#include "station/basic.h"
#include "station/notice_sink.h"
#include "station/station_table.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_link.h"
#include "transmit/beacons.h"

namespace kite::transmit {

using station::SinceAbs;
using station::World;

namespace {
// A space station heard this recently is still in view.
constexpr float kInView = 9;
// A relayed report counts as a success for this long.
constexpr float kRelayedFor = 600;
}  // namespace

int MinuteQuarter(float time_of_day) {
  int seconds = static_cast<int>(std::floor(time_of_day)) % 60;
  return seconds / 15 + 1;
}

int DefaultSector(double lat, double lon_west) {
  bool east = lon_west <= 95, north = lat > 38;
  if (east) return north ? 1 : 2;
  return north ? 4 : 3;
}

char HeadingCharacter(double degrees) {
  // A heading west of north may be given as negative: -90 is 270.
  double d = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
  long tens = std::lround(d / 10) % 36;
  char c = static_cast<char>(48 + tens);
  return c > '9' ? static_cast<char>(c + 7) : c;
}

char PowerCharacter(double watts) {
  long v = std::lround(std::sqrt(std::max(watts, 0.0) / 100));
  return static_cast<char>(48 + std::clamp(v, 1L, 9L));
}

void MscatterStep(World& w) {
  auto& tx = w.tx;
  float duty = tx.MscatterDuty;
  if (MinuteQuarter(w.Now()) != tx.MscatterSector) return;
  double q = std::min(100.0 / (duty + 1), 3.0);
  if (static_cast<long>(q * w.dev.random->Next()) != 0) return;
  if (!tnc::MayTransmit(w)) return;
  if (w.display.Quiet == 0 && station::MapShown(w.display)) {
    tnc::StatusBox(w, " TRANSMITTING MSCATTER", 14);
    station::AlertTone(w, 1);
  }
  const auto& own = w.stations.record[0];
  tx.GridLocator = GridLocatorOf(station::RecordLatitude(own), station::RecordLongitude(own));
  std::string line = "[" + tx.GridLocator + "]" + station::RTrim(w.status.line[0].From(26));
  // Without a path change: the meteor path is the empty one set when the mode began.
  long times = static_cast<long>(8 + duty / 8);
  for (long i = 0; i < times; ++i) tnc::SendCommand(w, line);
}

void SpaceStep(World& w) {
  auto& tx = w.tx;
  const auto& s = w.settings;
  float now = w.Now();
  // The receive step notes when it hears a space station; each sighting triggers once.
  float heard = w.rx.SpaceHeardTime;
  bool sighting = heard != 0 && heard != tx.SpaceSightingUsed && SinceAbs(now, heard) < kInView;
  if (s.AutoSpace != 0 && !tx.SpaceRelayed && sighting && now > 10) {
    // A space station in view: the status goes out within the next 15 s, and soon again.
    tx.SpaceSightingUsed = heard;
    tx.StatusPeriod = 4;
    tx.NextStatusTime = now + 15 * static_cast<float>(w.dev.random->Next());
  } else if (now > kRelayedFor && SinceAbs(now, tx.SpaceRelayedTime) > kRelayedFor) {
    tx.SpaceRelayed = false;
  }
  if (s.XmtEnable != 0 && s.MeteorScatterMode != 0) MscatterStep(w);
}

void SetMscatterTiming(World& w, int sector, float duty) {
  w.tx.MscatterSector = sector;
  w.tx.MscatterDuty = duty;
}

}  // namespace kite::transmit
