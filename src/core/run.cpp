/*
 * Carries a run from its arguments to its exit status: options choose the devices, the devices
 * move into one World, and start-up, the main loop and the ending work on it in that order. Bad
 * options, an unreadable key script or a port that throws return 2 before the World exists, so no
 * backup is saved then.
 */
#include "core/run.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/startup.h"
#include "persist/install_tree.h"
#include "persist/backup.h"
#include "platform/open_port.h"

namespace kite::core {

namespace {

// Only leaves a request; the saving is done by CleanShutdown, outside the handler.
void OnSignal(int) { platform::RequestStop(); }

// An empty file still counts as read; false means it could not be opened, and out is then
// unchanged.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

void CleanShutdown(World& w, const Options& o) {
  // As quitting does: the heard stations are kept in the backup.
  try {
    // Caught here so that a save that throws does not cost the run its screen files.
    persist::SaveBackup(w, "BAKS\\BACKUP.BK");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kite: backup not saved: %s\n", e.what());
  }
  if (!o.snapshot.empty() && !w.screen().WritePng(o.snapshot))
    std::fprintf(stderr, "kite: cannot write %s\n", o.snapshot.c_str());
  if (!o.dump_screen.empty() && !w.screen().WriteTextDump(o.dump_screen))
    std::fprintf(stderr, "kite: cannot write %s\n", o.dump_screen.c_str());
}

int RunStation(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) {
    std::fprintf(stderr, "kite: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  platform::LocalTime start;
  bool simulated = !o.clock.empty() && platform::ParseClockText(o.clock, start);
  platform::Devices dev = platform::HeadlessDevices(start);
  // The keyboard and speaker are built on a clock, so a new clock means making both anew.
  if (!simulated) {
    auto real = std::make_unique<platform::RealClock>();
    dev.clock = std::move(real);
    dev.keyboard = std::make_unique<platform::ScriptKeyboard>(*dev.clock, "");
    dev.speaker = std::make_unique<platform::RecordingSpeaker>(*dev.clock);
  }
  // Bound after the clock's final choice. It is still used once dev has moved into the World,
  // since moving the owning pointer leaves the clock object in place.
  platform::Clock& clock = *dev.clock;
  try {
    if (!o.keys_file.empty()) {
      std::string script;
      if (!ReadFile(o.keys_file, script)) {
        std::fprintf(stderr, "kite: cannot read key script %s\n", o.keys_file.c_str());
        return 2;
      }
      dev.keyboard = std::make_unique<platform::ScriptKeyboard>(clock, script);
    }
    if (!o.tnc.empty()) dev.tnc = platform::MakePort(clock, o.tnc);
    if (!o.aux.empty()) dev.aux = platform::MakePort(clock, o.aux);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kite: %s\n", e.what());
    return 2;
  }

  World w(std::move(dev));
  w.DataDir = persist::FindDataDir(o.data_dir);

  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);

  double began = clock.Elapsed();
  Startup(w, o.dos_switches);
  // Start-up counts against the limit: 10 seconds with 3 spent leaves 7, and with 12 spent leaves
  // 0, because a negative value stands for no limit.
  double left = o.exit_after < 0 ? -1 : std::max(0.0, o.exit_after - (clock.Elapsed() - began));
  int status = RunMainLoop(w, left);
  CleanShutdown(w, o);
  return status;
}

}  // namespace kite::core
