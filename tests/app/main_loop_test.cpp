// The main loop's fixed order and its timers across midnight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/devices.h"
#include "platform/kite_error.h"
#include "platform/pty_pair.h"
#include "platform/serial.h"
#include "platform/serial_tty.h"
#include "station/station_table.h"
#include "station/time_stamps.h"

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

}  // namespace
}  // namespace kite::app
