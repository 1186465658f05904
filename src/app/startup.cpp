// Start-up and the main loop: the tables, screen, configuration, backup and ports brought up in
// order, then the passes of housekeeping, the held fix, the receive step, the mouse and a key.
#include "app/startup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/gpsd_feed.h"
#include "app/receive_step.h"
#include "map/map_draw.h"
#include "map/map_lists.h"
#include "map/projection.h"
#include "map/symbols.h"
#include "messaging/outgoing.h"
#include "persist/backup.h"
#include "persist/config.h"
#include "platform/gpsd_port.h"
#include "receive/station_update.h"
#include "receive/weather.h"
#include "station/basic.h"
#include "station/errors.h"
#include "station/time_stamps.h"
#include "tnc/kiss_notices.h"
#include "tnc/tnc_link.h"
#include "transmit/housekeeping.h"
#include "ui/first_run.h"
#include "ui/key_dispatch.h"
#include "ui/message_window.h"
#include "ui/notices.h"
#include "ui/pages.h"
#include "ui/questions.h"

namespace kite::app {
using namespace station;

namespace {

void BringUpDisplay(World& w) {
  auto& scr = w.screen();
  auto& d = w.display;
  // 640x350 in 16 colours, else 640x200 in 16 colours, else 640x200 monochrome; each failure
  // is caught and start-up falls through to the next mode.
  int next = 9;
  StartupGuarded(
      w, [&] { scr.SetMode(9); }, [&] { next = 8; });
  if (next == 8)
    StartupGuarded(
        w, [&] { scr.SetMode(8); }, [&] { next = 2; });
  if (next == 2)
    StartupGuarded(
        w, [&] { scr.SetMode(2); }, [] {});
  d.DisplayModeNumber = scr.mode();
  if (scr.mode() == 9) {
    d.ScreenCenterY = 175;
    d.AspectY = 1;
  } else {
    d.ScreenCenterY = 100;
    d.AspectY = 4.0f / 7.0f;
  }
  d.PromptRow = 43;
  d.TextRows = 43;
  d.CellHeight = 8;
  StartupGuarded(
      w, [&] { scr.SetTextRows(43); },
      [&] {
        d.TextRows = 25;
        d.PromptRow = 25;
        d.CellHeight = 14;
        scr.SetTextRows(25);
      });
  if (scr.mode() != 9) d.CellHeight = scr.cell_height();
  d.BackgroundPageOk = true;
  StartupGuarded(
      w, [&] { scr.EnableSecondPage(); }, [&] { d.BackgroundPageOk = false; });
}

// A configuration file that could not be read whole is reported on the standard error as soon
// as it is read (start-up may end for it) and on the screen at the end of start-up, with what
// the backup reload could not read; the file itself stays as it is until SETUP-SAVE.
void ReportConfigProblem(World& w) {
  std::string problem = persist::ConfigProblem(w);
  if (!problem.empty()) ReportOnStderr(problem + " (the file is kept as it is until SETUP-SAVE)");
}

void ShowStartupProblems(World& w) {
  std::string problem = persist::ConfigProblem(w);
  const std::string& backup = w.persist.BackupProblem;
  if (!backup.empty()) problem = problem.empty() ? backup : problem + "; " + backup;
  if (!problem.empty()) ui::Notice(w, ui::NoticeArea::kAbovePrompt, problem, 12);
}

// Start-up that cannot go on says why on the screen and the standard error, and the program
// ends with a failing status.
void CannotGoOn(World& w, const std::string& reason) {
  ReportOnStderr(reason);
  w.loop.ExitStatus = 1;
  w.loop.Running = false;
}

void NoteStartTime(World& w) {
  w.loop.StartTime = w.Now();
  if (w.display.DisplayMode == "READ") w.loop.LastMsgCheck = w.loop.StartTime;
  w.keys.LastKeyTime = w.loop.StartTime;
}

// Start-up is left at the next step once the program is to end (a signal, a closed window, the
// end time): what is still to come would only make the ending wait.
bool Ending() { return platform::StopRequested(); }

// The TNC port is read by the loop's receive step.
bool Receiving(World& w) {
  return (w.settings.TncPortOn != 0 || w.settings.ModemMode != 0) &&
         std::string_view(w.settings.TncLabel) == "TNC" && w.dev.tnc->IsOpen();
}

// More than 5 bytes wait, counting those already taken into the line buffer, or a complete
// line is held from an earlier read.
bool LineWaits(World& w) {
  return w.dev.tnc->Waiting() + static_cast<int>(w.rx.RxBuffer.size()) > 5 ||
         w.rx.RxBuffer.find('\r') != std::string::npos;
}

// Seconds until a time-of-day duty tested as "more than `after` seconds since `mark`" is due.
double DutyIn(float now, float mark, float after) {
  double since = static_cast<double>(now) - mark;
  if (since > 43200) since -= 86400;
  if (since < -43200) since += 86400;
  if (std::fabs(since) > after) return 0;
  return after - since + kDutyMargin;
}

void StartupSteps(World& w, const std::string& command_line) {
  // 1-2: the capacities are fixed and the tables are created blank with the World.
  w.loop.Version = "tfc";
  w.loop.CommandLine = command_line;
  RebuildTimeStamps(w);
  // 3.
  w.screen().Clear();
  w.display.DisplayMode = "OTHR";
  // 4.
  BringUpDisplay(w);
  // 5.
  w.display.MousePresent = w.dev.mouse->Reset();
  // 6.
  Guarded(w, [&] { map::SetMapScale(w); });
  Guarded(w, [&] { map::CapturePointer(w); });
  // Weather stations on the map are labelled with the weather decoder's texts.
  w.map.WeatherLabel = [](const std::string& record, int format, bool metric) {
    receive::WeatherTexts t = receive::FormatWeather(station::Mid(record, 37), metric);
    return format == 9 ? t.temperature : format == 8 ? t.barometer : format == 1 ? t.wind : "";
  };
  // 7: the general handler guards everything from here.
  // 8.
  persist::ConfigName(w, command_line);
  w.error.CurrentFileName = w.loop.ConfigName;
  bool read = false;
  w.error.LastError = 0;  // what the reading raises tells a missing file from a damaged one
  Guarded(w, [&] { read = persist::ReadConfig(w); });
  ReportConfigProblem(w);
  // Only a file that is not there is a first run: one that is there and cannot be read is a
  // station whose settings are lost, and the first-run answers would take its place.
  if (!read && w.error.LastError != errclass::kFileNotFound) {
    std::string reason = persist::ConfigUnreadable(w);
    const char* advice = "Restore it from a copy, or remove it to answer the first-run questions";
    w.screen().Print(reason, true);
    w.screen().Print(advice, true);
    w.clock().Sleep(2);
    CannotGoOn(w, reason + ". " + advice);
    return;
  }
  if (!read) {
    w.loop.ConfigMissing = true;
    Guarded(w, [&] { ui::FirstRun(w); });
  }
  if (Ending()) return;
  // 9.
  if (w.map.CenterLat == 0 && w.map.CenterLon == 0) {
    w.loop.ViewFromMapList = true;
    w.loop.SkipBackupReload = true;
  }
  // 10.
  Guarded(w, [&] { map::LoadMapLists(w); });
  // 11.
  if (!w.loop.SkipBackupReload) {
    w.error.CurrentFileName = "BACKUP.BK";
    Guarded(w, [&] { persist::LoadBackup(w, "BACKUP.BK"); });
  }
  if (Ending()) return;
  w.loop.TablesReady = true;
  // 12.
  if (DeviceOn(w.settings.WxDevice)) w.stations.record[0].Put(38, "No WX data");
  // 13.
  if (w.display.DisplayMode != "READ") Guarded(w, [&] { map::DrawMap(w); });
  // 14.
  w.stations.HookedStation = -1;
  if (Ending()) return;
  Guarded(w, [&] { tnc::OpenPorts(w); });
  Guarded(w, [&] { map::ApplyMapDefaults(w); });
  if (w.settings.TncPortOn != 0 && w.dev.tnc->IsOpen()) {
    w.clock().Sleep(0.02);
    Guarded(w, [&] { w.dev.tnc->ReadAll(); });
  }
  if (Ending()) return;
  // 15.
  if (w.settings.StartRedraw == 0) Guarded(w, [&] { map::DrawMap(w); });
  ShowStartupProblems(w);
  // 16.
  NoteStartTime(w);
}

}  // namespace

void Startup(World& w, const std::string& command_line) {
  ui::InstallQuestions(w);
  // An error report the operator resumed abandons the rest of start-up, as it abandons any
  // interrupted command, and the main loop begins; Q ends the program before it.
  try {
    StartupSteps(w, command_line);
  } catch (const ResumeMainLoop&) {
    NoteStartTime(w);
  } catch (const QuitProgram& q) {
    w.loop.Running = false;
    if (!q.reason.empty()) CannotGoOn(w, q.reason);
  }
}

void MainLoopPass(World& w) {
  auto& loop = w.loop;
  bool busy = false;
  try {
    // 1. (The name is the same on nearly every pass: it is assigned only when it changed.)
    if (std::string_view(w.error.CurrentFileName) != "COMM") w.error.CurrentFileName = "COMM";
    w.error.LastError = 0;
    float now = w.Now();
    if (SinceAbs(now, loop.HousekeepingDue) > 4.5f) {
      transmit::Housekeeping(w, messaging::MessageSenders());
      messaging::RepeatLastAck(w);
      now = w.Now();  // the time after whatever housekeeping waited for
    }
    // 2: a held fix whose course sentence did not come in time.
    if (loop.LateFixTime != 0 && SinceAbs(now, loop.LateFixTime) > 2.3f) {
      w.stations.CurrentStation = loop.LateFixStation;
      loop.LateFixStation = -1;
      w.rx.WorkRecord = loop.LateFixRecord;
      loop.LateFixTime = 0;
      w.localGps.FixLock = 0;
      receive::UpdateStation(w);
      ui::LiveLineRefresh(w, " Pos");
    }
    tnc::TncReturnCheck(w);  // a TNC that came back is initialised before reception goes on
    tnc::TncTroubleCheck(w);
    // 3: a receive step when more than 5 bytes wait, or when a complete line is still held
    // from an earlier read (else it would wait for the next traffic, however long that is).
    const bool receiving = Receiving(w);
    if (receiving && LineWaits(w)) {
      ReceiveStep(w);
      busy = true;
    }
    if (GpsdStep(w)) busy = true;
    tnc::KissNoticeStep(w);
    // 4.
    if (w.display.MousePresent) {
      platform::MouseState m = w.dev.mouse->Read();
      std::string key = map::MouseHandler(w, m);
      if (key == "c") {
        w.dev.mouse->SetPosition(320, static_cast<int>(w.display.ScreenCenterY));
      } else if (!key.empty()) {
        w.keys.KeyInput = key;
      }
    }
    // 5.
    if (ui::DispatchKey(w)) busy = true;
    // The screen follows the message tables, and an unread bulletin is recalled.
    ui::RefreshMessageWindow(w);
    ui::BulletinReminderPass(w);
    // The few bytes that wait short of a receive step are taken into the line buffer, so that
    // the idle wait sleeps on the port until more come.
    if (!busy && receiving && w.dev.tnc->IsOpen() && w.dev.tnc->InputWakes()) {
      w.dev.tnc->ReadInto(w.rx.RxBuffer);
      if (LineWaits(w)) busy = true;
    }
  } catch (const ResumeMainLoop&) {
    busy = true;
  } catch (const QuitProgram& q) {
    loop.Running = false;
    if (!q.reason.empty()) CannotGoOn(w, q.reason);
    return;
  } catch (const std::exception& ex) {
    // An error no step guarded: handled here, and the loop goes on with its next pass.
    try {
      if (HandleError(w, ErrorClassOf(ex)) == ErrorOutcome::kQuit) loop.Running = false;
    } catch (const std::exception&) {
    }
  }
  ++loop.Passes;
  w.clock().Tick();
  // 6: give the rest of the time slice away; the clock sleeps (the window keeps answering)
  // until the next duty or input.
  if (!busy) {
    w.screen().Present();
    std::vector<int>& fds = w.loop.IdleFds;
    fds.clear();
    double seconds = IdleWaitSeconds(w, fds);
    if (seconds > 0) w.clock().SleepUntilInput(seconds, fds);
  }
}

double IdleWaitSeconds(World& w, std::vector<int>& fds) {
  auto& clock = w.clock();
  const double now = clock.Elapsed();
  const float tod = w.Now();
  // A key queued by a command is taken on the next pass, a TNC that came back is set up.
  if (!w.keys.QueuedKey.empty() || !w.keys.KeyInput.empty() || tnc::TncReturned(w)) return 0;
  double wait = DutyIn(tod, w.loop.HousekeepingDue, 4.5f);
  if (w.loop.LateFixTime != 0) wait = std::min(wait, DutyIn(tod, w.loop.LateFixTime, 2.3f));
  wait = std::min(wait, w.dev.keyboard->NextKeyAt() - now);
  wait = std::min(wait, platform::StopTime() - now);
  if (Receiving(w)) {
    wait = std::min(wait, w.dev.tnc->DueAt() - now);
    fds.push_back(w.dev.tnc->WaitFd());
  }
  if (auto* gpsd = GpsdPortOf(w)) {
    if (!gpsd->Tried()) return 0;
    if (gpsd->IsOpen()) {
      wait = std::min(wait, gpsd->DueAt() - now);
      fds.push_back(gpsd->WaitFd());
    }
  }
  return std::max(0.0, wait);
}

int RunMainLoop(World& w, double exit_after) {
  double start = w.clock().Elapsed();
  while (w.loop.Running && !platform::StopRequested()) {
    if (exit_after >= 0 && w.clock().Elapsed() - start >= exit_after) break;
    MainLoopPass(w);
  }
  return 0;
}

}  // namespace kite::app
