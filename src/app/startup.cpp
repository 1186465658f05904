// Start-up: the tables, screen, configuration, backup and ports brought up in order, and the
// station's first screen.
#include "app/startup.h"

#include <cstdio>
#include <string_view>

#include "map/map_draw.h"
#include "map/map_lists.h"
#include "map/projection.h"
#include "map/symbols.h"
#include "persist/backup.h"
#include "persist/config.h"
#include "receive/weather.h"
#include "station/basic.h"
#include "station/errors.h"
#include "station/time_stamps.h"
#include "tnc/tnc_link.h"
#include "ui/first_run.h"
#include "ui/notices.h"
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

void NoteStartTime(World& w) {
  w.loop.StartTime = w.Now();
  if (w.display.DisplayMode == "READ") w.loop.LastMsgCheck = w.loop.StartTime;
  w.keys.LastKeyTime = w.loop.StartTime;
}

// Start-up is left at the next step once the program is to end (a signal, a closed window, the
// end time): what is still to come would only make the ending wait.
bool Ending() { return platform::StopRequested(); }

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

void CannotGoOn(World& w, const std::string& reason) {
  ReportOnStderr(reason);
  w.loop.ExitStatus = 1;
  w.loop.Running = false;
}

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

}  // namespace kite::app
