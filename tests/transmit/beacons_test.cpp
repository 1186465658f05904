// The own beacons: their forms on the wire, the decaying period and its limit, the change test,
// the midnight step, and a station without a position or a call sign of its own.
#include "transmit/beacons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "station/basic.h"
#include "station/time_stamps.h"
#include "support/replay_run.h"
#include "tnc/tnc_world.h"

namespace kite::transmit {
namespace {

const std::string kOwn = "KX1DEM    @010000z3858.80N/07628.80W-Home";

struct Station {
  std::unique_ptr<station::World> w = testing::TncWorld();
  platform::NullPort* port = testing::AttachNullPort(*w);
  explicit Station(const std::string& own = kOwn) {
    w->stations.record[0] = own;
    w->status.line[0] = "KX1DEM    011200 >011700zOn the air";
    station::RebuildTimeStamps(*w);
  }
  // The lines written to the TNC since the last look.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    std::string all = port->written();
    std::string text = all.substr(seen);
    seen = all.size();
    for (std::size_t at = 0; at < text.size();) {
      std::size_t cr = text.find('\r', at);
      if (cr == std::string::npos) cr = text.size();
      out.push_back(text.substr(at, cr - at));
      at = cr + 1;
    }
    return out;
  }
  // The position packets among them.
  std::vector<std::string> Positions() {
    std::vector<std::string> out;
    for (const auto& l : Sent())
      if (!l.empty() && (l[0] == '=' || l[0] == '@' || l[0] == '[' || l[0] == '>' || l[0] == '}'))
        out.push_back(l);
    return out;
  }
  void Force(void (*beacon)(station::World&)) {
    w->tx.ModeLetter = "X";
    beacon(*w);
    w->tx.ModeLetter.clear();
  }
  std::size_t seen = 0;
};

TEST(PathHops, CountsEveryElementAndTheHopsOfANumberedOne) {
  struct Case {
    const char* path;
    int hops;
    float limit;
  } cases[] = {
      {" VIA WIDE,WIDE", 2, 900},        {"", 1, 600},
      {" VIA WIDE2-2", 2, 900},          {" VIA RELAY,WIDE3-3", 4, 1800},
      {" VIA RELAY,WIDE,WIDE", 3, 1350}, {" VIA WIDE3-3,WIDE", 4, 1800},
  };
  for (const auto& c : cases) {
    Station s;
    s.w->settings.UnprotoPath = c.path;
    EXPECT_EQ(PathHops(c.path), c.hops) << "[" << c.path << "]";
    EXPECT_EQ(PeriodLimit(*s.w), c.limit) << "[" << c.path << "]";
  }
  // A network of the station's own counts three hops whatever its path.
  Station zip;
  zip.w->settings.UnprotoPath = "";
  zip.w->settings.ZipLanMode = -1;
  EXPECT_EQ(PeriodLimit(*zip.w), 1350);
}

TEST(NextPeriod, GrowsByItsFactorAndStopsAtThePathsLimit) {
  Station s;
  auto& tx = s.w->tx;
  float now = s.w->Now();
  for (int i = 0; i < 20; ++i) {
    float p = 300, next = 0;
    NextPeriod(*s.w, p, 2.1, 1, true, next);
    EXPECT_GE(p, 2 + 1.85 * 300 - 0.01);
    EXPECT_LE(p, 2 + 2.35 * 300 + 0.01);
    EXPECT_FLOAT_EQ(next, now + p);
  }
  // At the limit of the default path it stays there; without the cap it goes on growing.
  float p = 900, next = 0;
  NextPeriod(*s.w, p, 1.9, 1, true, next);
  EXPECT_EQ(p, 900);
  p = 900;
  NextPeriod(*s.w, p, 1.9, 1, false, next);
  EXPECT_GT(p, 1400);
  // With an empty path both periods settle at 600 s.
  s.w->settings.UnprotoPath = "";
  tx.PositPeriod = 500;
  NextPeriod(*s.w, tx.PositPeriod, 1.9, 1, true, tx.NextPositTime);
  EXPECT_EQ(tx.PositPeriod, 600);
}

TEST(PositionBeacon, SendsTheFormTheSettingsChoose) {
  struct Case {
    const char* name;
    float xmt_format, grid_format;
    const char* own;
    const char* sent;
  } cases[] = {
      {"plain", 0, 0, "", "=3858.80N/07628.80W-Home"},
      {"compressed", -1, 0, "", "=/:hu!;/x!-  !Home"},
      {"compressed_course", -1, 0, "KX1DEM    @010000z3858.80N/07628.80W>088/036Run",
       "@010000z/:hu!;/x!>7P!Run"},
      {"grid_square", 0, -1, "", ">FM18sx/- Home"},
      {"grid_brackets", 0, 99, "", "[FM18sx]Home"},
      {"third_party", 3, 0, "", "}KX1DEM>KIT860,NOGATE:=3858.80N/07628.80W-Home"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s(*c.own ? c.own : kOwn);
    s.w->settings.XmtFormat = c.xmt_format;
    s.w->settings.GridFormat = c.grid_format;
    s.Sent();
    s.Force(PositionBeacon);
    std::vector<std::string> sent = s.Positions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.sent);
  }
}

TEST(PositionBeacon, AMovingStationKeepsItsTimeStamp) {
  Station s("KX1DEM    @010000z3858.80N/07628.80W>088/036Run");
  s.w->settings.GpsOnTncPort = -1;
  s.Force(PositionBeacon);
  std::vector<std::string> sent = s.Positions();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "@010000z3858.80N/07628.80W>088/036Run");
}

TEST(PositionBeacon, ACommentChangeRestartsTheDecayACourseChangeDoesNot) {
  struct Case {
    const char* name;
    const char* second;
    bool restarts;
  } cases[] = {
      {"same", "KX1DEM    @010000z3858.80N/07628.80W>088/036Run", false},
      {"course", "KX1DEM    @010000z3858.80N/07628.80W>270/010Run", false},
      {"comment", "KX1DEM    @010000z3858.80N/07628.80W>088/036Walk", true},
      {"position", "KX1DEM    @010000z3858.90N/07628.80W>088/036Run", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s("KX1DEM    @010000z3858.80N/07628.80W>088/036Run");
    auto& tx = s.w->tx;
    tx.NextPositTime = s.w->Now() - 1;
    PositionBeacon(*s.w);
    tx.PositPeriod = 700;
    tx.NextPositTime = s.w->Now() - 1;
    s.w->stations.record[0] = c.second;
    PositionBeacon(*s.w);
    // A restart starts again from 4 s: the period after it is about 10 s.
    if (c.restarts) {
      EXPECT_LT(tx.PositPeriod, 12);
    } else {
      EXPECT_EQ(tx.PositPeriod, 900);
    }
  }
}

TEST(PositionBeacon, AForcedBeaconLeavesThePeriod) {
  Station s;
  auto& tx = s.w->tx;
  tx.NextPositTime = s.w->Now() - 1;
  PositionBeacon(*s.w);
  float period = tx.PositPeriod, next = tx.NextPositTime;
  s.w->clock().Sleep(3);
  s.Sent();
  s.Force(PositionBeacon);
  EXPECT_EQ(s.Positions().size(), 1u);
  EXPECT_EQ(tx.PositPeriod, period);
  EXPECT_EQ(tx.NextPositTime, next);
}

TEST(Beacons, NothingGoesOutWithoutAPositionOrACallSign) {
  // Without a position of its own the station sends no position, and its schedule goes on.
  Station unplaced("KX1DEM    @010000z0000.00N/00000.00W-Home");
  unplaced.w->tx.NextPositTime = unplaced.w->Now() - 1;
  PositionBeacon(*unplaced.w);
  EXPECT_TRUE(unplaced.Positions().empty());
  EXPECT_GT(unplaced.w->tx.NextPositTime, unplaced.w->Now());
  // The first-run call sign (or none) sends nothing at all, and says so once.
  for (const char* own : {"NOCALL    @010000z3858.80N/07628.80W-Home", ""}) {
    SCOPED_TRACE(own);
    Station s(own);
    s.w->stations.record[0] = own;
    s.w->own.MyCall = "NOCALL   ";
    s.Sent();
    s.Force(PositionBeacon);
    s.Force(StatusBeacon);
    EXPECT_TRUE(s.Sent().empty());
    EXPECT_NE(s.w->screen().RowText(1).find("NOCALL: not sending"), std::string::npos);
    EXPECT_TRUE(s.w->tnc.NoCallTold);
  }
}

TEST(StatusBeacon, SendsTheStatusAndLeavesTheTncItsOwnBeacon) {
  Station s;
  s.w->tx.NextStatusTime = s.w->Now() - 1;
  s.Sent();
  StatusBeacon(*s.w);
  std::vector<std::string> sent = s.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), ">011700zOn the air");
  bool beacon_text = false;
  for (const auto& l : sent)
    beacon_text = beacon_text || l == "BT !3858.80N/07628.80W-KITE QRT @" + s.w->time.ZuluStamp;
  EXPECT_TRUE(beacon_text);
  // A status of NONE (or none at all) is not sent, but its period still grows.
  for (const char* text : {"NONE", "none", ""}) {
    SCOPED_TRACE(text);
    Station n;
    n.w->status.line[0] = std::string("KX1DEM    011200 >011700z") + text;
    n.w->tx.NextStatusTime = n.w->Now() - 1;
    n.Sent();
    StatusBeacon(*n.w);
    EXPECT_TRUE(n.Sent().empty());
    EXPECT_GT(n.w->tx.StatusPeriod, 300);
  }
  // In the grid-square format the status carries the locator and the symbol.
  Station g;
  g.w->settings.GridFormat = -1;
  g.Sent();
  g.Force(StatusBeacon);
  std::vector<std::string> grid = g.Sent();
  ASSERT_EQ(grid.size(), 1u);
  EXPECT_EQ(grid[0], ">FM18sx- On the air");
}

TEST(TransmitAll, MidnightBasesTheScheduleOnTheNewDay) {
  platform::LocalTime late{2026, 1, 1, 23, 59, 58};
  station::World w(platform::HeadlessDevices(late));
  w.settings.XmtEnable = 0;
  w.tx.StatusPeriod = 600;
  w.tx.PositPeriod = 450;
  w.tx.NextStatusTime = 86000;
  w.tx.NextPositTime = 86300;
  w.stations.interval[3] = 8;
  w.stations.nextTime[3] = 86390;
  TransmitAll(w);
  EXPECT_EQ(w.tx.NextPositTime, 86300);
  w.clock().Sleep(5);  // 00:00:03
  ASSERT_LT(w.Now(), 10);
  TransmitAll(w);
  EXPECT_EQ(w.tx.NextStatusTime, 600);
  EXPECT_EQ(w.tx.NextPositTime, 450);
  EXPECT_EQ(w.stations.nextTime[3], 8);
}

// OTHER-Redraw: the beacon pass draws the map in view again once the redraw period is over,
// and only the map.
TEST(TransmitAll, RedrawsTheMapEveryRedrawPeriod) {
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.settings.XmtEnable = 0;
  w.settings.RedrawOn = -1;
  w.settings.RedrawPeriod = 60;
  w.display.DisplayMode = " MP";
  w.maps.RedrawStart = w.Now();
  w.clock().Sleep(30);
  TransmitAll(w);
  EXPECT_EQ(w.maps.RedrawStart, w.Now() - 30) << "drawn again before its period";
  w.clock().Sleep(31);
  TransmitAll(w);
  EXPECT_EQ(w.maps.RedrawStart, w.Now());
  w.display.DisplayMode = "POS";
  w.clock().Sleep(61);
  TransmitAll(w);
  EXPECT_EQ(w.display.DisplayMode, "POS") << "a page is not covered by the map";
  w.settings.RedrawOn = 0;
  w.display.DisplayMode = " MP";
  const float last = w.maps.RedrawStart;
  w.clock().Sleep(61);
  TransmitAll(w);
  EXPECT_EQ(w.maps.RedrawStart, last);
}

// The lines of a port log with their times (seconds of the day), each without its time.
std::vector<std::pair<double, std::string>> TimedLines(const testing::ReplayRun& run) {
  std::vector<std::pair<double, std::string>> out;
  std::ifstream log(run.dir / "port.log");
  for (std::string l; std::getline(log, l);) {
    if (l.size() < 9) continue;
    double t = station::Val(l.substr(0, 2)) * 3600 + station::Val(l.substr(3, 2)) * 60 +
               station::Val(l.substr(6, 2));
    out.emplace_back(t, l.substr(9));
  }
  return out;
}

// The real program left running for an hour on a replay that hears nothing: its position and
// status go out with periods that grow up to the default path's 900 s.
TEST(BeaconsOnTheAir, AnHourOfBeaconsDecaysToThePathsLimit) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("beacons-hour");
  run.own = kOwn;
  run.settings = [](station::World& w) {
    w.status.line[0] = "KX1DEM    011200 >011700zOn the air";
  };
  ASSERT_EQ(run.Run("~wait 3600\n", 3600), 0);
  std::vector<double> posits, status;
  for (const auto& [t, text] : TimedLines(run)) {
    // Small while someone was at the keyboard, a capital once nobody was for ten minutes.
    if (text == "=3858.80n/07628.80W-Home" || text == "=3858.80N/07628.80W-Home")
      posits.push_back(t);
    if (text.rfind(">", 0) == 0) status.push_back(t);
  }
  ASSERT_GE(posits.size(), 8u) << run.PortLog();
  ASSERT_GE(status.size(), 4u) << run.PortLog();
  // The first beacons come 2 s and 8 s (with the TNC's beacon text) after the port opens.
  EXPECT_LE(posits[0] - 43200, 8);
  EXPECT_LE(status[0] - 43200, 16);
  for (const auto* times : {&posits, &status}) {
    for (std::size_t i = 2; i < times->size(); ++i) {
      double gap = (*times)[i] - (*times)[i - 1], before = (*times)[i - 1] - (*times)[i - 2];
      EXPECT_LE(gap, 900 + 12) << i;
      // Each period is about twice the one before until the limit holds it (the housekeeping
      // step that sends it comes every 4.5 to 5.5 s, so short ones are looked at loosely).
      if (before >= 40 && before < 400) {
        EXPECT_GT(gap, 1.5 * before) << i;
      }
      // The rule itself: 2 + (F - 0.25 + r/2) x P for r from 0 to 1, P the period before,
      // capped at the path's 900 s; each send may come up to a housekeeping step late (and
      // the status a little later for the TNC's beacon text).
      double f = times == &posits ? 1.9 : 2.1, late = times == &posits ? 6 : 9;
      double low = std::min(2 + (f - 0.25) * (before - late), 900.0) - late;
      double high = std::min(2 + (f + 0.25) * (before + late), 900.0) + late;
      EXPECT_GE(gap, low) << i << " after " << before;
      EXPECT_LE(gap, high) << i << " after " << before;
    }
    EXPECT_GE(times->back() - (*times)[times->size() - 2], 880);
  }
  std::filesystem::remove_all(run.dir);
}

// The real program across midnight: the schedules start again from the new day, so the
// position that was due after midnight by the old day's reckoning still goes out.
TEST(BeaconsOnTheAir, MidnightBasesTheScheduleOnTheNewDay) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("beacons-midnight");
  run.own = kOwn;
  run.extra = {"--clock", "2026-01-01T23:59:50"};
  ASSERT_EQ(run.Run("~wait 200\n", 150), 0);
  std::vector<double> posits;
  for (const auto& [t, text] : TimedLines(run))
    if (text == "=3858.80n/07628.80W-Home" || text == "=3858.80N/07628.80W-Home")
      posits.push_back(t);
  ASSERT_GE(posits.size(), 2u) << run.PortLog();
  // The first one 2 s after the port opened, before midnight. Being the first, it restarts
  // fast reporting: its period becomes 2 + (1.65..2.15) x 4 s, and the next one is due that
  // long after midnight (by the old day's reckoning it would be due at 86402 s, a time of day
  // that never comes).
  EXPECT_GE(posits[0], 86390) << run.PortLog();
  EXPECT_GE(posits[1], 8) << run.PortLog();
  EXPECT_LE(posits[1], 10.6 + 6) << run.PortLog();
  EXPECT_GE(posits.size(), 4u) << run.PortLog();
  std::filesystem::remove_all(run.dir);
}

// A station that does not know where it is sends its status but never a position.
TEST(BeaconsOnTheAir, NoPositionWhileTheOwnLatitudeIsUnknown) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("beacons-unplaced");
  run.own = "KX1DEM    @010000z0000.00N/00000.00W-Home";
  run.settings = [](station::World& w) {
    w.status.line[0] = "KX1DEM    011200 >011700zOn the air";
  };
  ASSERT_EQ(run.Run("~wait 300\n", 300), 0);
  EXPECT_EQ(run.SentWith("0000.00N"), 0) << run.PortLog();
  EXPECT_EQ(run.SentWith("Home"), 0) << run.PortLog();
  EXPECT_GE(run.SentWith(">011700zOn the air"), 1) << run.PortLog();
  std::filesystem::remove_all(run.dir);
}

// The area query keyed on the XMT menu goes out at the next housekeeping step, around the
// map cursor (which starts at the centre of the view).
TEST(BeaconsOnTheAir, TheAreaQueryGoesOutFromTheXmtMenu) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("beacons-query");
  run.own = kOwn;
  run.settings = [](station::World& w) {
    w.map.CenterLat = 38.98333f;
    w.map.CenterLon = 76.48333f;
  };
  std::ofstream(run.dir / "keys.txt") << "<wait 30>XQR<Enter><wait 10>";
  run.extra = {"--keys", (run.dir / "keys.txt").string()};
  ASSERT_EQ(run.Run("~wait 60\n", 45), 0);
  bool sent = false;
  for (const auto& [t, text] : TimedLines(run))
    sent = sent || (text == "?KITE? 38.98,-76.483, 64" && t >= 43230 && t <= 43236);
  EXPECT_TRUE(sent) << run.PortLog();
  std::filesystem::remove_all(run.dir);
}

// A GPS on the TNC port that reports the same place, on another course every fix, from
// `from` to `to` seconds after the port opened, at an altitude (meters) that the comment shows.
std::string Fixes(int from, int to, int every, const std::string& altitude) {
  std::string out;
  for (int t = from; t < to; t += every) {
    std::string course = (t / every) % 2 ? "090.0" : "045.0";
    std::string hhmmss = "17" + station::ZeroPad(t / 60 % 60, 2) + station::ZeroPad(t % 60, 2);
    out += "$GPGGA," + hhmmss + ",3858.800,N,07628.800,W,1,08,0.9," + altitude + ",M,,M,,\n";
    out += "$GPRMC," + hhmmss + ",A,3858.800,N,07628.800,W,10.0," + course + ",010126,,\n";
    out += "~wait " + std::to_string(every) + "\n";
  }
  return out;
}

// A station with its own GPS: the course turning every 20 s keeps the period growing to the
// path's limit; a new altitude in the comment restarts fast reporting (for a station with a
// local device, from half its device rate of 540 s).
TEST(BeaconsOnTheAir, ACommentChangeRestartsTheDecayACourseChangeDoesNot) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("beacons-course");
  run.own = kOwn;
  run.settings = [](station::World& w) { w.settings.GpsOnTncPort = -1; };
  std::string drive = "~wait 6\n" + Fixes(0, 2700, 20, "10.0") + Fixes(2700, 5400, 20, "20.0");
  ASSERT_EQ(run.Run(drive, 5400), 0);
  std::vector<std::pair<double, std::string>> posits;
  for (const auto& [t, text] : TimedLines(run))
    if (text.find("3858.80") != std::string::npos && text.find("/07628.80W") != std::string::npos)
      posits.emplace_back(t, text);
  auto changed = std::find_if(posits.begin(), posits.end(), [](const auto& p) {
    return p.second.find("A=000065") != std::string::npos;
  });
  ASSERT_GE(changed - posits.begin(), 3) << run.PortLog();
  ASSERT_LT(changed + 1 - posits.begin(), static_cast<long>(posits.size())) << run.PortLog();
  // Before the new altitude the period had grown to the limit.
  EXPECT_GE(changed->first - (changed - 1)->first, 880) << run.PortLog();
  // A beacon that differs from the one before only in its course (the seven characters after
  // the symbol) does not restart the decay: the period after it still grows.
  int course_only = 0;
  for (std::size_t k = 2; k + 1 < posits.size(); ++k) {
    const std::string &before = posits[k - 1].second, &now = posits[k].second;
    if (before.substr(34) != now.substr(34) || before.substr(27, 7) == now.substr(27, 7)) continue;
    ++course_only;
    double gap = posits[k].first - posits[k - 1].first;
    double next = posits[k + 1].first - posits[k].first;
    EXPECT_GE(next, std::min(900.0, 2 + 1.65 * (gap - 6)) - 6) << k << "\n" << run.PortLog();
  }
  EXPECT_GE(course_only, 1) << run.PortLog();
  // The new altitude restarts the decay: the next beacon comes 2 + (1.65..2.15) x 270 s later.
  double after = (changed + 1)->first - changed->first;
  EXPECT_GE(after, 447 - 6) << run.PortLog();
  EXPECT_LE(after, 583 + 6) << run.PortLog();
  std::filesystem::remove_all(run.dir);
}

// The real program's position beacon in each stored transmit format, as the port log shows it
// (the header a 3rdParty packet is given is written ahead of it, without a line end).
TEST(BeaconsOnTheAir, ThePortLogShowsEachForm) {
  struct Case {
    const char* name;
    float xmt_format;
    const char* header;
    const char* line;
  } cases[] = {
      // The hemisphere letter is small: the operator is at the keyboard.
      {"plain", 0, "", "=3858.80n/07628.80W-Home"},
      {"compressed", -1, "", "=/:hu!;/x!-  !Home"},
      {"third_party", 3, "}KX1DEM>KIT860,NOGATE:", "=3858.80n/07628.80W-Home"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ReplayRun run;
    run.dir = testing::FreshTestDir(std::string("beacons-form-") + c.name);
    run.own = kOwn;
    float format = c.xmt_format;
    run.settings = [format](station::World& w) { w.settings.XmtFormat = format; };
    ASSERT_EQ(run.Run("~wait 30\n", 20), 0);
    std::vector<std::string> sent = run.Sent();
    auto at = std::find(sent.begin(), sent.end(), c.line);
    ASSERT_NE(at, sent.end()) << run.PortLog();
    if (*c.header) {
      ASSERT_NE(at, sent.begin());
      EXPECT_EQ(*(at - 1), c.header) << run.PortLog();
    } else if (at != sent.begin()) {
      EXPECT_NE((at - 1)->rfind("}", 0), 0u) << run.PortLog();
    }
    std::filesystem::remove_all(run.dir);
  }
}

// The XMT menu's Status, Posit and All send at once, whatever the schedule says.
TEST(BeaconsOnTheAir, TheXmtMenuSendsAtOnce) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("beacons-xmt");
  run.own = kOwn;
  run.settings = [](station::World& w) {
    w.status.line[0] = "KX1DEM    011200 >011700zOn the air";
  };
  std::ofstream(run.dir / "keys.txt") << "<wait 100>XS<wait 20>XP<wait 20>XA<wait 5>";
  run.extra = {"--keys", (run.dir / "keys.txt").string()};
  ASSERT_EQ(run.Run("~wait 200\n", 150), 0);
  auto sent_near = [&](double at, const std::string& what) {
    for (const auto& [t, text] : TimedLines(run))
      if (t >= 43200 + at && t <= 43200 + at + 6 && text == what) return true;
    return false;
  };
  const std::string status = ">011700zOn the air", posit = "=3858.80n/07628.80W-Home";
  EXPECT_TRUE(sent_near(100, status)) << run.PortLog();
  EXPECT_TRUE(sent_near(120, posit)) << run.PortLog();
  EXPECT_TRUE(sent_near(140, status)) << run.PortLog();
  EXPECT_TRUE(sent_near(140, posit)) << run.PortLog();
  std::filesystem::remove_all(run.dir);
}

}  // namespace
}  // namespace kite::transmit
