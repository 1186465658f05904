// A whole run: the devices chosen by the options (window or headless), start-up, the main loop
// and the clean ending that keeps the heard stations and writes the snapshots.
#include "app/run.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/main_loop.h"
#include "app/screen_capture.h"
#include "app/startup.h"
#include "persist/backup.h"
#include "persist/install_tree.h"
#include "platform/files.h"
#include "platform/open_port.h"
#include "platform/speaker.h"
#include "platform/window.h"

namespace kite::app {
using namespace station;

namespace {

void OnSignal(int) { platform::RequestStop(); }

// A windowed run: the window is the keyboard, the mouse and what shows the screen, the clock's
// waits answer it, the speaker is the desktop's and the shell the starting terminal's. False
// when there is no display.
bool OpenDesktop(platform::Devices& dev, const Options& o) {
  std::string error;
  auto window = platform::Window::Open(*dev.screen, error);
  if (!window) {
    std::fprintf(stderr,
                 "kite: cannot open a window: no display (%s)\n"
                 "      run it on a desktop, or with --headless\n",
                 error.c_str());
    return false;
  }
  if (auto* real = dynamic_cast<platform::RealClock*>(dev.clock.get())) window->AttachTo(*real);
  auto speaker = platform::SdlSpeaker::Open(*dev.clock, !o.sound.empty(), error);
  if (speaker) {
    platform::SdlSpeaker* s = speaker.get();
    window->on_wait = [s] { return s->Service(); };
    dev.speaker = std::move(speaker);
  } else {
    std::fprintf(stderr, "kite: no sound device (%s); tones are not played\n", error.c_str());
  }
  window->TypeFirst(std::move(dev.keyboard));
  dev.mouse = std::make_unique<platform::WindowMouse>(*window);
  dev.keyboard = std::move(window);
  dev.shell = std::make_unique<platform::TerminalShell>(*dev.clock);
  return true;
}

// The printer and printer port the installation tree's devices file names.
void OpenLocalDevices(World& w, const Options& o) {
  platform::LocalDevices local;
  std::string error;
  if (!platform::ReadLocalDevices(w.DataDir, o.headless, local, error))
    std::fprintf(stderr, "kite: %s\n", error.c_str());
  w.dev.printer = platform::MakePrinter(local.printer, w.DataDir);
  w.dev.parallel = platform::MakeParallelPort(local.parport, w.DataDir);
}

}  // namespace

bool CleanShutdown(World& w, const Options& o) {
  // As quitting does: the heard stations are kept in the backup. A run ended before start-up
  // reloaded the backup has nothing of its own to keep and must not overwrite it.
  bool saved = true;
  if (w.loop.TablesReady) {
    try {
      saved = persist::SaveBackup(w, "BAKS\\BACKUP.BK");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kite: backup not saved: %s\n", e.what());
      saved = false;
    }
  }
  WriteScreenFiles(w, o.snapshot, o.dump_screen);
  if (!o.sound.empty()) {
    auto* played = dynamic_cast<platform::RecordingSpeaker*>(w.dev.speaker.get());
    if (!played || !played->FinishRecording())
      std::fprintf(stderr, "kite: cannot write %s\n", o.sound.c_str());
  }
  return saved;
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
  if (!simulated) {
    auto real = std::make_unique<platform::RealClock>();
    dev.clock = std::move(real);
    dev.keyboard = std::make_unique<platform::ScriptKeyboard>(*dev.clock, "");
    dev.speaker = std::make_unique<platform::RecordingSpeaker>(*dev.clock);
  }
  platform::Clock& clock = *dev.clock;
  try {
    if (!o.keys_file.empty()) {
      std::string script;
      if (!platform::ReadWholeFile(o.keys_file, script)) {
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
  if (!o.headless && !OpenDesktop(dev, o)) return 2;

  World w(std::move(dev));
  w.DataDir = persist::FindDataDir(o.data_dir);
  w.tnc.PortLogPath = o.port_log;
  InstallScreenCaptures(w, o);

  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);

  OpenLocalDevices(w, o);
  // The sound of the run goes into its file as it is made.
  if (!o.sound.empty())
    if (auto* played = dynamic_cast<platform::RecordingSpeaker*>(w.dev.speaker.get()))
      played->RecordTo(o.sound);
  double began = clock.Elapsed();
  // The end time holds in every wait, the questions and pauses of start-up included.
  if (o.exit_after >= 0) platform::StopAt(clock, began + o.exit_after);
  Startup(w, o.dos_switches);
  double left = o.exit_after < 0 ? -1 : std::max(0.0, o.exit_after - (clock.Elapsed() - began));
  int status = RunMainLoop(w, left);
  // A start-up that could not go on, or a last save that failed, ends with a failing status.
  if (!CleanShutdown(w, o) && status == 0) status = 1;
  if (w.loop.ExitStatus != 0 && status == 0) status = w.loop.ExitStatus;
  platform::ClearStopRequest();
  return status;
}

}  // namespace kite::app
