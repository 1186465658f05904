// The main loop and its clock-driven step: the passes of housekeeping, the held fix, the
// receive step, the mouse and a key; and the housekeeping step, which runs each subsystem's own
// part in its fixed order.
#include "app/main_loop.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "app/gpsd_feed.h"
#include "app/receive_step.h"
#include "app/startup.h"
#include "gps/local_gps.h"
#include "map/map_draw.h"
#include "map/projection.h"
#include "messaging/outgoing.h"
#include "persist/backup.h"
#include "persist/history.h"
#include "platform/gpsd_port.h"
#include "receive/station_update.h"
#include "receive/traffic.h"
#include "station/basic.h"
#include "station/errors.h"
#include "station/notice_sink.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "tnc/kiss_notices.h"
#include "tnc/terminal.h"
#include "tnc/tnc_link.h"
#include "transmit/beacons.h"
#include "transmit/housekeeping.h"
#include "transmit/space.h"
#include "ui/cursor_station.h"
#include "ui/key_dispatch.h"
#include "ui/message_window.h"
#include "ui/pages.h"

namespace kite::app {
using namespace station;

namespace {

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

// The screen saver starts after this long without a key.
constexpr float kScreenSaverIdle = 300;
// The own hemisphere letter is a capital after this long without a key: nobody is there.
constexpr float kAbsentIdle = 600;
// After this long without a key the tables are put in order once (and again as long).
constexpr float kLongIdle = 9999;
// Fading comes back this long after a file load turned it off.
constexpr float kFadeOffFor = 7200;

// 3: the backup shared with a second station over a network drive: the master writes it
// every period, the slave reads it in place of its own tables.
void NetworkSharing(World& w, float now) {
  const auto& s = w.settings;
  std::string role = UCase(Trim(s.NetFileRole));
  if ((role != "M" && role != "S") || !(SinceAbs(now, w.loop.LastNetFileTime) > s.NetFilePeriod))
    return;
  w.loop.LastNetFileTime = now;
  std::string name = s.NetFilePath + "\\BACKUP.BK";
  w.error.CurrentFileName = name;
  if (role == "M") {
    Guarded(w, [&] { persist::SaveBackup(w, name); });
  } else {
    persist::ClearTables(w);
    Guarded(w, [&] { persist::LoadBackup(w, name); });
    Guarded(w, [&] { map::DrawMap(w); });
  }
  w.error.CurrentFileName = "COMM";
}

// 6: an alarm sounds every step; the first step of a new alarm station hooks it and centres
// the map on it.
void AlarmStep(World& w) {
  auto& t = w.stations;
  int k = t.AlarmStation;
  if (k == -1) return;
  AlertTone(w, 14);
  if (k == w.loop.LastAlarmShown) return;
  w.loop.LastAlarmShown = k;
  ui::CentreMapOn(w, k);
  // Hooked once the map is drawn around it.
  t.CurrentStation = k;
  t.HookedStation = k;
  Notice(w, NoticeArea::kAbovePrompt, "HOOK or hit OPS-ALARMclear to silence ALARM", 14);
}

// 7-9: the screen saver, the operator-presence letter and the long-idle tidy-up.
void IdleSteps(World& w, float now) {
  auto& loop = w.loop;
  loop.ScreenIdle = SinceAbs(now, w.keys.LastKeyTime);
  if (loop.ScreenIdle > kScreenSaverIdle && w.settings.ScreenSaver != 0) {
    w.screen().Clear();
    w.screen().Print("ScrnSaved...", true);
  }
  // The position beacons show whether someone is at the keyboard.
  auto& own = w.stations.record[0];
  char hemisphere = own.At(26);
  if (std::string_view("NSns").find(hemisphere) != std::string_view::npos) {
    bool absent = loop.ScreenIdle >= kAbsentIdle;
    own.SetAt(26, static_cast<char>(absent ? std::toupper(hemisphere) : std::tolower(hemisphere)));
  }
  if (w.display.Quiet == 0 && loop.ScreenIdle > kLongIdle && Mid(w.time.LocalDHM, 1, 2) != "01") {
    w.keys.LastKeyTime = now;
    if (w.stations.StationCount > 16) {
      SortTables(w);
      w.stations.AlarmStation = -1;
    }
  }
}

}  // namespace

void Housekeeping(World& w) {
  float now = w.Now();
  // 1.
  w.loop.HousekeepingDue = now + static_cast<float>(w.dev.random->Next());
  RebuildTimeStamps(w);
  w.dev.random->Reseed(now);
  // 2: a fix lock is let go when the line has been quiet for a while.
  if (SinceAbs(now, w.rx.LastReceiveTime) > 9) gps::ReleaseFixLock(w);
  // 3-4.
  NetworkSharing(w, now);
  transmit::NetconStep(w);
  // 5: the clock row of the hourly counts starts with the hour it was last rolled at.
  int hour = static_cast<int>(Val(Mid(w.time.LocalDHM, 3, 2)));
  if (static_cast<unsigned char>(w.stations.hourly[0].At(1)) - 32 != hour) HourTick(w);
  // 6-9.
  AlarmStep(w);
  IdleSteps(w, now);
  // 10-11.
  transmit::TransmitAll(w, messaging::MessageSenders());
  transmit::StatusBoxRefresh(w);
  // 12-14.
  tnc::SetTerminalFactor(w);
  messaging::RepeatLastAck(w);
  if (w.log.LogFull) {
    w.log.LogFull = false;
    persist::SaveLog(w);
  }
  // 15.
  if (SinceAbs(now, w.settings.FadeOffTime) > kFadeOffFor) w.settings.FadeMinutes = 80;
  // 16-17.
  transmit::SpaceStep(w);
}

void HourTick(World& w) {
  float& limit = w.rx.PathLimit;
  if (limit > 20 && limit < 39) limit += 1;
  RollHourly(w, static_cast<int>(Val(Mid(w.time.LocalDHM, 3, 2))));
  receive::HourChange(w);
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
      Housekeeping(w);
      now = w.Now();  // the time after whatever housekeeping waited for
    }
    // 2: a held fix whose course sentence did not come in time.
    if (loop.LateFixTime != 0 && SinceAbs(now, loop.LateFixTime) > 2.3f) {
      w.stations.CurrentStation = loop.LateFixStation;
      loop.LateFixStation = -1;
      w.rx.WorkRecord = loop.LateFixRecord;
      loop.LateFixTime = 0;
      gps::ReleaseFixLock(w);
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
