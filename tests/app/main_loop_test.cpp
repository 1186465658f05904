// The main loop's fixed order and its timers across midnight.
#include "app/main_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup.h"
#include "persist/temp_tree.h"
#include "platform/devices.h"
#include "platform/kite_error.h"
#include "platform/pty_pair.h"
#include "platform/serial.h"
#include "platform/serial_tty.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "support/process.h"
#include "tnc/tnc_world.h"
#include "ui/key_dispatch.h"
#include "ui/questions.h"

namespace kite::app {
using namespace station;
namespace {

void RunFor(World& w, double seconds) {
  double until = w.clock().Elapsed() + seconds;
  while (w.clock().Elapsed() < until) MainLoopPass(w);
}

TEST(MainLoop, HousekeepingCadenceAcrossMidnight) {
  World w(platform::HeadlessDevices({2026, 12, 31, 23, 59, 30}));
  Startup(w, "");
  std::vector<double> runs;
  float due = w.loop.HousekeepingDue;
  double until = w.clock().Elapsed() + 90;
  while (w.clock().Elapsed() < until) {
    MainLoopPass(w);
    if (w.loop.HousekeepingDue != due) {
      due = w.loop.HousekeepingDue;
      runs.push_back(w.clock().Elapsed());
    }
  }
  ASSERT_GE(runs.size(), 16u);
  int early = 0;
  for (std::size_t i = 1; i < runs.size(); ++i) {
    double gap = runs[i] - runs[i - 1];
    EXPECT_LE(gap, 5.6) << "run " << i;  // never stalls at the wrap of the day
    // A due time set just before midnight lies past the end of the day; the absolute
    // difference then runs the step once early, right after midnight.
    if (gap < 4.5) {
      ++early;
      EXPECT_NEAR(runs[i], 30, 1.1) << "early run away from midnight";
    }
  }
  EXPECT_LE(early, 1);
  // The hour changed at midnight: the clock row of the hourly counts starts with hour 0.
  EXPECT_EQ(w.stations.hourly[0].At(1), static_cast<char>(32));
  EXPECT_EQ(w.time.LocalDHM.substr(0, 4), "0100");
}

TEST(MainLoop, HeldFixQueuedBeforeMidnightIsAppliedAfterIt) {
  World w(platform::HeadlessDevices({2026, 12, 31, 23, 58, 0}));
  Startup(w, "");  // the first run and the TNC set-up take their time
  w.clock().Sleep(86398 - w.clock().Timer());
  w.stations.StationCount = 3;
  w.loop.LateFixStation = 3;
  w.loop.LateFixRecord = "N0CALL-9 @311200z3900.00N/07700.00W>";
  w.loop.LateFixTime = 86399;  // 23:59:59
  w.localGps.FixLock = -1;
  RunFor(w, 1.8);  // up to 23:59:59.8: still waiting for its course sentence
  EXPECT_EQ(w.loop.LateFixTime, 86399);
  RunFor(w, 1.8);  // past 00:00:01
  EXPECT_EQ(w.loop.LateFixTime, 0);
  EXPECT_EQ(w.loop.LateFixStation, -1);
  EXPECT_EQ(w.stations.CurrentStation, 3);
  EXPECT_EQ(w.rx.WorkRecord.Trimmed(), "N0CALL-9 @311200z3900.00N/07700.00W>");
  EXPECT_EQ(w.localGps.FixLock, 0);
}

TEST(MainLoop, KeysAreTakenOnePerPassInCapitals) {
  World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
  Startup(w, "");
  static_cast<platform::ScriptKeyboard&>(*w.dev.keyboard).Type("p<F1>");
  MainLoopPass(w);
  EXPECT_EQ(w.keys.LastKey, "P");
  MainLoopPass(w);
  EXPECT_EQ(w.keys.LastKey, platform::ExtendedKey(platform::scan::kF1));
  // A queued key takes precedence over the keyboard.
  w.keys.QueuedKey = "x";
  static_cast<platform::ScriptKeyboard&>(*w.dev.keyboard).Type("y");
  MainLoopPass(w);
  EXPECT_EQ(w.keys.LastKey, "X");
}

// The message tables changed: the next pass draws the window with a new message over the map,
// once; a bulletin not yet looked at is recalled on the top line.
TEST(MainLoop, APassDrawsTheMessageWindowAfterTheTablesChanged) {
  World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
  Startup(w, "");
  w.stations.record[0] = "N0CALL    @221200z3900.00N/07700.00W-";
  auto& m = w.msg;
  m.RxMsgTable[++m.RxMsgCount] = "N0BBB    :are you on the net?{4}";
  m.NewMsgFlag = true;
  m.MessageWindowStale = true;
  m.NewBulletinFlag = true;
  MainLoopPass(w);
  const int row = w.display.PromptRow - 3;
  EXPECT_EQ(w.screen().RowText(row).substr(0, 32), "Fm N0BBB    :are you on the net?");
  EXPECT_FALSE(m.MessageWindowStale);
  EXPECT_FALSE(m.NewMsgFlag);
  EXPECT_EQ(w.display.DisplayMode, " MPREAD");
  EXPECT_EQ(w.screen().RowText(1).substr(11, 23), "NEW BULLETIN! CK B-PAGE");
  MainLoopPass(w);
  EXPECT_EQ(w.display.DisplayMode, " MPREAD") << "drawn once a change";
}

// A mouse whose reports are given in turn; the last one stays.
class GivenMouse : public platform::Mouse {
 public:
  bool Reset() override { return true; }
  platform::MouseState Read() override {
    if (next_ + 1 < states.size()) return states[next_++];
    return states.empty() ? platform::MouseState{} : states.back();
  }
  void SetPosition(int, int) override {}
  std::vector<platform::MouseState> states;

 private:
  std::size_t next_ = 0;
};

TEST(MainLoop, AClickOnAPositionsLineIsTheLineEnterActsOn) {
  World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
  Startup(w, "");
  for (const char* r :
       {"N0AAA     !221200z3901.00N/07701.00W>", "N0BBB     =221200z3905.00N/07710.00W-"}) {
    AddStation(w, std::string(r).substr(0, 9));
    w.stations.record[w.stations.CurrentStation] = r;
  }
  auto& keys = static_cast<platform::ScriptKeyboard&>(*w.dev.keyboard);
  keys.Type("P");
  MainLoopPass(w);
  ASSERT_EQ(w.display.DisplayMode, "POS");
  // A left click on row 8 (the third line: index 2, N0BBB), then "S" in the line menu.
  auto mouse = std::make_unique<GivenMouse>();
  mouse->states = {{100, 7 * 8 + 4, 1}, {100, 7 * 8 + 4, 0}};
  w.dev.mouse = std::move(mouse);
  w.display.MousePresent = true;
  keys.Type("S");
  MainLoopPass(w);
  EXPECT_EQ(w.stations.record[2].At(10), 'S');
  EXPECT_EQ(w.stations.record[1].At(10), ' ');
}

TEST(MainLoop, AnUnguardedErrorIsHandledAndTheLoopGoesOn) {
  World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
  Startup(w, "");
  // A TNC port that is not there fails as the loop polls it.
  class Broken : public platform::NullPort {
   public:
    Broken() : NullPort("COM1:") {}
    bool IsOpen() const override { return true; }
    int Waiting() override { throw KiteError(errclass::kDeviceFault, "unplugged"); }
  };
  w.dev.tnc = std::make_unique<Broken>();
  w.settings.TncPortOn = -1;
  MainLoopPass(w);
  EXPECT_EQ(w.error.LastError, 25);
  EXPECT_TRUE(w.loop.Running);
  EXPECT_EQ(w.screen().RowText(1).substr(60, 15), "*DEVICE FAULT* ");
}

}  // namespace
}  // namespace kite::app

namespace kite::app {
using namespace station;
namespace {
namespace fs = std::filesystem;

// A TNC port whose bytes a test hands in.
class FedPort : public platform::NullPort {
 public:
  FedPort() : NullPort("COM1:") { Open(9600); }
  int Waiting() override { return static_cast<int>(in.size()); }
  std::string ReadAll() override {
    std::string out;
    out.swap(in);
    return out;
  }
  std::string in;
};

// A started station whose TNC port is a FedPort, in use.
FedPort& StationWithFedPort(World& w) {
  Startup(w, "");
  auto port = std::make_unique<FedPort>();
  FedPort& tnc = *port;
  w.dev.tnc = std::move(port);
  w.settings.TncPortOn = -1;
  w.settings.TncLabel = "TNC";
  return tnc;
}

TEST(MainLoop, IdlePassesSleepUntilTheirNextDuty) {
  World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
  StationWithFedPort(w);
  long before = w.loop.Passes;
  float due = w.loop.HousekeepingDue;
  RunFor(w, 10);
  // Nothing but the housekeeping step is due: ten seconds hold two of them and hardly more
  // passes.
  EXPECT_NE(w.loop.HousekeepingDue, due);
  EXPECT_GE(w.loop.Passes - before, 2);
  EXPECT_LE(w.loop.Passes - before, 8);
}

// How long after `from` a pass first finds `done` true.
template <typename F>
double PassUntil(World& w, double from, F done) {
  for (int i = 0; i < 10000 && !done(); ++i) MainLoopPass(w);
  return w.clock().Elapsed() - from;
}

TEST(MainLoop, AScriptedKeyAndAReplayedLineWakeTheIdleLoopOnTime) {
  World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
  StationWithFedPort(w);
  RunFor(w, 12);  // past the first beacons, whose sending keeps a pass busy
  double t0 = w.clock().Elapsed();
  long before = w.loop.Passes;
  static_cast<platform::ScriptKeyboard&>(*w.dev.keyboard).Type("<wait 3>p");
  double took = PassUntil(w, t0, [&] { return w.keys.LastKey == "P"; });
  EXPECT_GE(took, 3);
  EXPECT_LT(took, 3.01);
  EXPECT_LE(w.loop.Passes - before, 6);

  // A line that takes 16 characters' time at 9600 baud after a pause of two seconds.
  fs::path replay = fs::temp_directory_path() / ("kite-idle-replay-" + std::to_string(getpid()));
  std::ofstream(replay) << "~wait 2\nAB1CD>KITE:>hello\n";
  w.dev.tnc = std::make_unique<platform::ReplayPort>(w.clock(), replay.string());
  w.dev.tnc->Open(9600);
  long packets = w.rx.PacketCount;
  t0 = w.clock().Elapsed();
  before = w.loop.Passes;
  took = PassUntil(w, t0, [&] { return w.rx.PacketCount > packets; });
  EXPECT_GE(took, 2 + 16 / 960.0);
  EXPECT_LT(took, 2 + 16 / 960.0 + 0.01);
  EXPECT_LE(w.loop.Passes - before, 6);
  EXPECT_EQ(w.rx.RxLine, "AB1CD>KITE:>hello");
  fs::remove(replay);
}

TEST(MainLoop, ARealDeviceOnTheSimulatedClockIsLookedAtEverySlice) {
  World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
  StationWithFedPort(w);
  testing::PtyPair pty;
  w.dev.tnc = std::make_unique<platform::TtyPort>(w.clock(), pty.slave);
  w.dev.tnc->Open(9600);
  // What a newly opened port and the housekeeping step do first (and the time their waits take)
  // is over before the second is counted.
  MainLoopPass(w);
  w.loop.HousekeepingDue = w.Now();
  long before = w.loop.Passes;
  // Its input comes in real time: the simulated clock moves on by short slices meanwhile.
  RunFor(w, 1);
  EXPECT_GE(w.loop.Passes - before, 1 / (platform::kSimulatedDeviceSlice + 0.002));
  EXPECT_LE(w.loop.Passes - before, 1 / platform::kSimulatedDeviceSlice + 2);
  long packets = w.rx.PacketCount;
  pty.Send("AB1CD>KITE:>from the device\r");
  double took = PassUntil(w, w.clock().Elapsed(), [&] { return w.rx.PacketCount > packets; });
  EXPECT_LT(took, 1);
  EXPECT_EQ(w.rx.RxLine, "AB1CD>KITE:>from the device");
}

TEST(MainLoop, ReceiveStepRunsOnlyWithMoreThanFiveBytesWaiting) {
  World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
  FedPort& tnc = StationWithFedPort(w);
  long before = w.rx.PacketCount;

  tnc.in = "AB>CD";  // five bytes: left for a later pass
  for (int i = 0; i < 5; ++i) MainLoopPass(w);
  EXPECT_EQ(tnc.in, "AB>CD");
  EXPECT_EQ(w.rx.PacketCount, before);

  tnc.in += ":hi\r";  // the rest of the line arrives: it is read with the start
  MainLoopPass(w);
  EXPECT_EQ(tnc.in, "");
  EXPECT_EQ(w.rx.PacketCount, before + 1);
  EXPECT_EQ(w.rx.RxLine, "AB>CD:hi");

  // Without a receive step the TNC label must be "TNC".
  w.settings.TncLabel = "GPS";
  tnc.in = "XY>ZW:more\r";
  MainLoopPass(w);
  EXPECT_EQ(tnc.in, "XY>ZW:more\r");
}

TEST(MainLoop, ALineHeldFromAnEarlierReadIsNotLeftWaiting) {
  World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
  FedPort& tnc = StationWithFedPort(w);
  long before = w.rx.PacketCount;
  tnc.in = "AB1CD>KITE:>one\rAB1CD>KITE:>two\r";  // two lines in one read, then silence
  for (int i = 0; i < 5; ++i) MainLoopPass(w);
  EXPECT_EQ(w.rx.PacketCount, before + 2);
  EXPECT_EQ(w.rx.RxLine, "AB1CD>KITE:>two");
}

}  // namespace
}  // namespace kite::app

namespace kite::app {
using namespace station;
namespace {

// A keyboard that fails once, as the first-run questions read it, then answers `after`.
class FailingOnceKeyboard : public platform::Keyboard {
 public:
  explicit FailingOnceKeyboard(std::string after) : after_(std::move(after)) {}
  std::string Poll() override {
    if (!failed_) {
      failed_ = true;
      throw std::runtime_error("keyboard fault");
    }
    std::string k;
    k.swap(after_);
    return k;
  }

 private:
  bool failed_ = false;
  std::string after_;
};

TEST(Startup, AReportedErrorAbandonsStartUpForTheMainLoop) {
  struct Case {
    const char* answer;
    bool running;
  } cases[] = {{"", true}, {"\r", true}, {"q", false}};
  for (const auto& c : cases) {
    World w(platform::HeadlessDevices({2026, 12, 22, 12, 0, 0}));
    w.dev.keyboard = std::make_unique<FailingOnceKeyboard>(c.answer);
    EXPECT_NO_THROW(Startup(w, "")) << c.answer;
    EXPECT_EQ(w.error.ReportedErrors, 1) << c.answer;
    EXPECT_EQ(w.loop.Running, c.running) << c.answer;
    if (c.running) {
      EXPECT_EQ(w.keys.LastKeyTime, w.loop.StartTime);
      EXPECT_NO_THROW(MainLoopPass(w));
    }
  }
}

// --- the housekeeping step ---

// A station on the air ("COM1:", a port that keeps what is written) at noon, its operator's
// last key just now.
std::unique_ptr<World> OnTheAir(platform::NullPort*& port) {
  auto w = testing::TncWorld();
  w->screen().SetMode(9);
  w->screen().SetTextRows(43);
  w->stations.record[0] = "KB3ABC-9  @041000z3859.11N/07629.11W-";
  port = testing::AttachNullPort(*w);
  ui::InstallQuestions(*w);
  RebuildTimeStamps(*w);
  w->keys.LastKeyTime = w->Now();
  return w;
}

// The hemisphere letter of the next position beacon tells whether someone is at the keyboard.
TEST(Housekeeping, TheHemisphereIsACapitalAfterTenIdleMinutesAndSmallAfterAKey) {
  platform::NullPort* port = nullptr;
  auto w = OnTheAir(port);
  // What the next step sends once the position is due.
  auto beacon = [&] {
    std::size_t before = port->written().size();
    w->tx.NextPositTime = w->Now() - 1;
    Housekeeping(*w);
    return port->written().substr(before);
  };
  EXPECT_NE(beacon().find("=3859.11n/07629.11W-"), std::string::npos) << port->written();
  w->clock().Sleep(599 - (w->Now() - w->keys.LastKeyTime));
  EXPECT_NE(beacon().find("=3859.11n/"), std::string::npos) << "599 s idle: " << port->written();
  w->clock().Sleep(2);
  EXPECT_NE(beacon().find("=3859.11N/"), std::string::npos) << "601 s idle: " << port->written();
  EXPECT_EQ(w->stations.record[0].At(26), 'N');
  // A key: the next step writes it small again.
  w->keys.KeyInput = "x";
  ui::DispatchKey(*w);
  EXPECT_NE(beacon().find("=3859.11n/"), std::string::npos) << "after a key: " << port->written();
}

// Loading another station's backup turned fading off: it comes back two hours later.
TEST(Housekeeping, FadingComesBackTwoHoursAfterAFileLoadTurnedItOff) {
  platform::NullPort* port = nullptr;
  auto w = OnTheAir(port);
  w->settings.FadeMinutes = 0;
  w->settings.FadeOffTime = w->Now();
  w->clock().Sleep(7199);
  Housekeeping(*w);
  EXPECT_EQ(w->settings.FadeMinutes, 0);
  w->clock().Sleep(2);
  Housekeeping(*w);
  EXPECT_EQ(w->settings.FadeMinutes, 80);
}

// A station in the alarm: the tone every step, and the first step hooks it and says how to
// silence it.
TEST(Housekeeping, AnAlarmStationIsHookedOnce) {
  platform::NullPort* port = nullptr;
  auto w = OnTheAir(port);
  w->stations.StationCount = 2;
  w->stations.record[1] = "N3FAR     !041000z3930.00N/07730.00W>Far";
  w->stations.record[2] = "N3ALM     !041000z3900.00N/07700.00W>Near";
  w->stations.AlarmStation = 2;
  Housekeeping(*w);
  EXPECT_EQ(w->stations.HookedStation, 2);
  EXPECT_EQ(w->stations.CurrentStation, 2);
  EXPECT_EQ(w->screen().RowText(w->display.PromptRow - 1).substr(0, 43),
            "HOOK or hit OPS-ALARMclear to silence ALARM");
  // The operator unhooks it; the alarm goes on sounding but does not hook it again.
  w->stations.HookedStation = -1;
  auto& notes = dynamic_cast<platform::RecordingSpeaker&>(*w->dev.speaker).notes;
  std::size_t before = notes.size();
  w->clock().Sleep(5);
  Housekeeping(*w);
  EXPECT_EQ(w->stations.HookedStation, -1);
  EXPECT_GT(notes.size(), before);
}

// A day without traffic has filled the ring with time marks: the marks of two hours in a row
// take one slot.
TEST(Housekeeping, TwoHourlyMarksInARowOverwriteEachOther) {
  World w(platform::HeadlessDevices({2026, 12, 22, 13, 59, 50}));
  RebuildTimeStamps(w);
  w.stations.hourly[0].SetAt(1, static_cast<char>(32 + 13));  // rolled at 13:00
  auto& d = w.decode;
  for (int i = 1; i <= MsgCapacity; ++i) d.TrafficTable[i] = "TIME * TICK:12-21-2026 14:00:00";
  d.TrafficIndex = 5;
  Housekeeping(w);
  EXPECT_EQ(d.TrafficIndex, 5) << "no change of hour yet";
  w.clock().Sleep(15);  // 14:00:05
  Housekeeping(w);
  EXPECT_EQ(d.TrafficIndex, 5);
  EXPECT_EQ(d.TrafficTable[5].Trimmed(), "TIME * TICK:12-22-2026 14:00:05");
  w.clock().Sleep(3600);  // 15:00:05
  Housekeeping(w);
  EXPECT_EQ(d.TrafficIndex, 5);
  EXPECT_EQ(d.TrafficTable[5].Trimmed(), "TIME * TICK:12-22-2026 15:00:05");
  EXPECT_EQ(d.TrafficTable[6].Trimmed(), "TIME * TICK:12-21-2026 14:00:00");
  EXPECT_EQ(w.stations.hourly[0].At(1), static_cast<char>(32 + 15));
}

// The backup shared over a network drive (a directory of the tree here): the master writes
// it every period; a slave whose drive cannot be reached clears its tables each period and
// says the load failed.
TEST(Housekeeping, NetworkSharing) {
  kite::testing::TempTree tree;
  platform::NullPort* port = nullptr;
  auto w = OnTheAir(port);
  w->DataDir = tree.root();
  w->settings.NetFilePath = "\\KITE\\BAKS";
  w->settings.NetFilePeriod = 60;
  w->stations.StationCount = 1;
  w->stations.record[1] = "N3HRD     !041000z3900.00N/07700.00W-";
  w->settings.NetFileRole = "M";
  Housekeeping(*w);
  std::string shared = kite::testing::ReadAll(tree.root() + "/BAKS/BACKUP.BK");
  EXPECT_NE(shared.find("N3HRD"), std::string::npos) << shared;

  w->settings.NetFileRole = "S";
  w->settings.NetFilePath = "\\KITE\\NOWHERE";
  for (int period = 0; period < 2; ++period) {
    w->stations.StationCount = 1;
    long errors = w->error.ErrorCount;
    w->clock().Sleep(61);
    Housekeeping(*w);
    EXPECT_EQ(w->stations.StationCount, 0) << "period " << period;
    EXPECT_GT(w->error.ErrorCount, errors) << "period " << period;
  }
  // Between periods the tables stay as they are.
  w->stations.StationCount = 1;
  w->clock().Sleep(30);
  Housekeeping(*w);
  EXPECT_EQ(w->stations.StationCount, 1);
}

// The real program on a TNC replay that hears nothing ("--tnc file:..."): its status box
// counts down to the next status and position beacons.
TEST(Housekeeping, TheStatusBoxCountsDownInTheRunningProgram) {
  namespace fs = std::filesystem;
  fs::path dir = kite::testing::FreshTestDir("status-box");
  fs::path tree = dir / "tree";
  kite::testing::CopyShippedTree(tree);
  fs::copy_file(tree / "demo" / "CFIG860.KIT", tree / "CFIG860.KIT");
  std::ofstream(dir / "replay.txt", std::ios::binary) << "~wait 900\n";
  std::vector<std::string> argv = {KITE_BINARY,     "--headless",
                                   "--data",        tree.string(),
                                   "--clock",       "2026-01-01T12:00:00",
                                   "--tnc",         "file:" + (dir / "replay.txt").string(),
                                   "--port-log",    (dir / "port.log").string(),
                                   "--exit-after",  "40",
                                   "--dump-screen", (dir / "screen.txt").string()};
  ASSERT_EQ(kite::testing::Run(argv, 60), 0);
  std::istringstream rows(kite::testing::ReadAll((dir / "screen.txt").string()));
  std::string row;
  std::getline(rows, row);
  ASSERT_GE(row.size(), 80u) << row;
  // The local time, then the box at 12:00:40: the status is due again in ten minutes and
  // more (the tens symbol and the minute's digit), the position in 35 seconds.
  EXPECT_EQ(row.substr(55, 5), "1200 ") << row;
  EXPECT_EQ(RTrim(row.substr(60)), "ToGo:S'0 P35") << row;
  std::string log = kite::testing::ReadAll((dir / "port.log").string());
  EXPECT_NE(log.find("=4221.50n/07103.62W-"), std::string::npos) << log;
  fs::remove_all(dir);
}

// --- the hourly step ---

const platform::LocalTime kAt14 = {2026, 12, 22, 14, 0, 0};
const std::string kMark = "TIME * TICK:12-22-2026 14:00:00";

TEST(HourTick, PathFilterRelaxesTowardsThirtyNine) {
  struct Case {
    float before, after;
  } cases[] = {{4, 4}, {20, 20}, {21, 22}, {38, 39}, {39, 39}};
  for (const auto& c : cases) {
    World w(platform::HeadlessDevices(kAt14));
    RebuildTimeStamps(w);
    w.rx.PathLimit = c.before;
    HourTick(w);
    EXPECT_EQ(w.rx.PathLimit, c.after) << c.before;
  }
}

TEST(HourTick, TrafficTimeMarks) {
  World w(platform::HeadlessDevices(kAt14));
  RebuildTimeStamps(w);
  auto& d = w.decode;
  // An empty list: the first mark goes to slot 1.
  HourTick(w);
  EXPECT_EQ(d.TrafficIndex, 1);
  EXPECT_EQ(d.TrafficTable[1].Trimmed(), kMark);
  // After traffic the mark takes the next slot, and at the end of the ring the first one.
  for (int start : {5, receive::MsgCapacity}) {
    for (int i = 1; i <= receive::MsgCapacity; ++i) d.TrafficTable[i] = "AB1CD>QST  :traffic";
    d.TrafficIndex = start;
    HourTick(w);
    int slot = start == receive::MsgCapacity ? 1 : start + 1;
    EXPECT_EQ(d.TrafficIndex, slot) << start;
    EXPECT_EQ(d.TrafficTable[slot].Trimmed(), kMark) << start;
    EXPECT_EQ(d.TrafficTable[start].Trimmed(), "AB1CD>QST  :traffic") << start;
  }
  // A mark followed by a mark: the current one is overwritten and the ring does not advance.
  for (int i = 1; i <= receive::MsgCapacity; ++i) d.TrafficTable[i] = "TIME * TICK:old";
  d.TrafficIndex = receive::MsgCapacity;
  HourTick(w);
  EXPECT_EQ(d.TrafficIndex, receive::MsgCapacity);
  EXPECT_EQ(d.TrafficTable[receive::MsgCapacity].Trimmed(), kMark);
  EXPECT_EQ(d.TrafficTable[1].Trimmed(), "TIME * TICK:old");
}

}  // namespace
}  // namespace kite::app
