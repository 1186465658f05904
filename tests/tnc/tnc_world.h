#pragma once
// A fresh station set up for the TNC link tests: own call N0CALL, the shipped installation
// tree, the TNC port in use.
#include <memory>

#include "platform/devices.h"
#include "station/world.h"

namespace kite::testing {

inline std::unique_ptr<station::World> TncWorld(bool real_clock = false) {
  platform::LocalTime t;
  t.year = 2024;
  t.month = 5;
  t.day = 4;
  t.hour = 10;
  platform::Devices d = platform::HeadlessDevices(t);
  if (real_clock) {
    d.clock = std::make_unique<platform::RealClock>();
    d.keyboard = std::make_unique<platform::ScriptKeyboard>(*d.clock, "");
    d.speaker = std::make_unique<platform::RecordingSpeaker>(*d.clock);
  }
  auto w = std::make_unique<station::World>(std::move(d));
  w->DataDir = KITE_SOURCE_DIR "/data";
  w->stations.record[0] = "N0CALL";
  w->settings.TncPortOn = -1;
  w->tnc.MapComPorts = false;
  return w;
}

// An open headless TNC port that keeps what the station writes.
inline platform::NullPort* AttachNullPort(station::World& w) {
  auto port = std::make_unique<platform::NullPort>("COM1:");
  port->Open(9600);
  auto* p = port.get();
  w.dev.tnc = std::move(port);
  return p;
}

}  // namespace kite::testing
