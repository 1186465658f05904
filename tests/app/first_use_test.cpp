// What a new operator meets first: the demo that opens without a question, an ending that is
// prompt in every wait, a quiet start without sound, and the port log.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop.h"
#include "support/png_colours.h"
#include "support/process.h"
#include "support/station_tree.h"
#include "tnc/port_log.h"

namespace kite::app {
namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSanitizerSlack = 1.0;  // the sanitizers' bookkeeping is not the station's
#else
constexpr double kSanitizerSlack = 0;
#endif
double Since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

std::string Read(const fs::path& p) { return testing::ReadAll(p.string()); }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A copy of the shipped tree, configured (or not) for a station.
fs::path MakeTree(const fs::path& dir, bool configured) {
  fs::path tree = dir / "tree";
  kite::testing::CopyShippedTree(tree);
  if (configured) fs::copy_file(tree / "demo" / "CFIG860.KIT", tree / "CFIG860.KIT");
  return tree;
}

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

TEST(PortLog, ControlCharactersAreShownAsCaretLetters) {
  struct Case {
    const char* name;
    std::string bytes, shown;
  };
  const Case cases[] = {
      {"plain text", "MYCALL KX1DEM", "MYCALL KX1DEM"},
      {"Ctrl-C", "\x03", "^C"},
      {"escape and delete", std::string("a\x1b") + "b\x7f", "a^[b^?"},
      {"a NUL byte", std::string("x\0y", 3), "x^@y"},
  };
  for (const auto& c : cases) EXPECT_EQ(tnc::VisibleBytes(c.bytes), c.shown) << c.name;
}

TEST(PortLog, AReplayShowsTheSetUpAndEveryTransmittedLineWithItsTime) {
  fs::path dir = testing::FreshTestDir("port-log");
  fs::path tree = MakeTree(dir, true);
  WriteFile(dir / "replay.txt",
            "KX1AB>KITE,WIDE*:!4221.50N/07107.20W-test\n~wait 5\n"
            "KX1AB>KITE,WIDE*::KX1DEM   :?KITEH KX1\n~wait 30\n");
  fs::path log = dir / "port.log";
  WriteFile(log, "12:00:00 an earlier line\n");  // the log is appended to
  ASSERT_EQ(testing::Run({KITE_BINARY, "--data", tree.string(), "--headless", "--clock",
                          "2026-01-01T12:00:00", "--tnc", "file:" + (dir / "replay.txt").string(),
                          "--exit-after", "60", "--port-log", log.string()}),
            0);
  std::string text = Read(log);
  EXPECT_EQ(text.rfind("12:00:00 an earlier line\n", 0), 0u);
  EXPECT_NE(text.find("12:00:00 ^C^C^C\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" MYCALL KX1DEM\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" UN KITtfc VIA WIDE,WIDE\n"), std::string::npos) << text;
  // The answer to the query goes out five seconds into the replay.
  EXPECT_NE(text.find("12:00:05 :KX1AB    :Hrd KX1"), std::string::npos) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos);
  fs::remove_all(dir);
}

// --- ending in every wait ---

// What the program is waiting in when it is asked to end, and how long after its start it is.
enum class Wait { kFirstRunQuestion, kTncSetUpPause, kTncTerminal };
double SettleSeconds(Wait w) {
  return w == Wait::kTncTerminal ? 6 : w == Wait::kTncSetUpPause ? 1 : 1.5;
}
enum class Ending { kExitAfter, kSigterm, kWindowClosed };

struct EndCase {
  Wait wait;
  Ending ending;
  std::string name;
};

std::string CaseName(const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; }
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndingTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndingTest, EndsWithinHalfASecondAndKeepsTheStation) {
  const EndCase& c = GetParam();
  bool windowed = c.ending == Ending::kWindowClosed;
  testing::Desktop desktop;
  if (windowed) {
    if (!testing::DesktopToolsInstalled()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    ASSERT_TRUE(desktop.Start()) << "Xvfb did not start";
  }
  fs::path dir = testing::FreshTestDir("ending");
  bool station_runs = c.wait != Wait::kFirstRunQuestion;
  fs::path tree = MakeTree(dir, station_runs);
  // A connect notice, once the TNC is set up, opens the TNC terminal, which waits for the
  // operator's keys.
  WriteFile(dir / "replay.txt",
            "~wait 4\nKX1AB>KITE,WIDE*:!4221.50N/07107.20W-test\n*** CONNECTED to KX1AB\n"
            "~wait 600\n");
  // Headless, a key script that waits keeps the questions waiting as a silent operator would.
  WriteFile(dir / "keys.txt", "<wait 600><Esc>");
  const double settle = SettleSeconds(c.wait);
  const double exit_after = settle;
  fs::path port_log = dir / "port.log";
  std::vector<std::string> argv = {KITE_BINARY,
                                   "--data",
                                   tree.string(),
                                   "--tnc",
                                   "file:" + (dir / "replay.txt").string(),
                                   "--port-log",
                                   port_log.string()};
  if (!windowed) argv.insert(argv.end(), {"--headless", "--keys", (dir / "keys.txt").string()});
  if (c.ending == Ending::kExitAfter)
    argv.insert(argv.end(), {"--exit-after", std::to_string(exit_after)});
  auto t0 = Clock::now();
  pid_t pid = testing::StartProgram(argv, windowed ? desktop.Env() : testing::EnvironmentWith({}),
                                    {}, (dir / "err.txt").string());
  ASSERT_GT(pid, 0);
  unsigned long window = 0;
  if (windowed) {
    ASSERT_TRUE(
        testing::WaitFor([&] { return (window = desktop.FindWindow("Kite Station")) != 0; }, 20));
  }
  // Let the program reach its wait.
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  auto asked = Clock::now();
  if (c.ending == Ending::kSigterm) kill(pid, SIGTERM);
  if (c.ending == Ending::kWindowClosed) desktop.Close(window);
  int status = testing::WaitExit(pid, 30);
  double took = c.ending == Ending::kExitAfter ? Since(t0) - exit_after : Since(asked);
  EXPECT_EQ(status, 0) << Read(dir / "err.txt");
  // The program's start (and, windowed, the server's) is not the wait's doing.
  EXPECT_LT(took, (c.ending == Ending::kExitAfter ? 1.0 : 0.5) + kSanitizerSlack);
  std::string sent = Read(port_log);
  if (c.wait == Wait::kTncSetUpPause) {
    // Left in the middle of the TNC's set-up: the rest of the command file is not sent, and
    // the TNC is put back in converse mode with the own call.
    EXPECT_EQ(sent.find(" ECHO OFF\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find(" MYCALL KX1DEM\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find(" conv\n"), std::string::npos) << sent;
  }
  if (c.wait == Wait::kTncTerminal) {
    // The terminal was open: leaving it sets the TNC back to monitoring.
    EXPECT_NE(sent.find(" Echo OFF\n"), std::string::npos) << sent;
  }
  fs::path backup = tree / "BAKS" / "BACKUP.BK";
  if (station_runs) {
    std::string saved = Read(backup);
    EXPECT_NE(saved.find("KX1DEM"), std::string::npos) << saved;
    EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
  } else {
    // A first run left before its end configures nothing and saves no empty tables.
    EXPECT_FALSE(fs::exists(tree / "CFIG860.KIT"));
    EXPECT_FALSE(fs::exists(backup));
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWait, EndingTest,
    ::testing::Values(EndCase{Wait::kFirstRunQuestion, Ending::kExitAfter, "QuestionExitAfter"},
                      EndCase{Wait::kFirstRunQuestion, Ending::kSigterm, "QuestionSigterm"},
                      EndCase{Wait::kFirstRunQuestion, Ending::kWindowClosed,
                              "QuestionWindowClosed"},
                      EndCase{Wait::kTncSetUpPause, Ending::kExitAfter, "PauseExitAfter"},
                      EndCase{Wait::kTncSetUpPause, Ending::kSigterm, "PauseSigterm"},
                      EndCase{Wait::kTncSetUpPause, Ending::kWindowClosed, "PauseWindowClosed"},
                      EndCase{Wait::kTncTerminal, Ending::kExitAfter, "TerminalExitAfter"},
                      EndCase{Wait::kTncTerminal, Ending::kSigterm, "TerminalSigterm"},
                      EndCase{Wait::kTncTerminal, Ending::kWindowClosed, "TerminalWindowClosed"}),
    CaseName);

// --- the demo ---

TEST(Demo, OpensWithoutAQuestionReceivesTheTrafficAndLeavesTheShippedTreeAlone) {
  if (!testing::DesktopToolsInstalled()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
  testing::Desktop desktop;
  ASSERT_TRUE(desktop.Start()) << "Xvfb did not start";
  fs::path dir = testing::FreshTestDir("demo");
  fs::path build = fs::path(KITE_BINARY).parent_path();
  fs::path data = fs::path(KITE_SOURCE_DIR) / "data";
  auto shipped_before = fs::last_write_time(data / "BAKS");
  pid_t pid = testing::StartProgram(
      {"bash", (fs::path(KITE_SOURCE_DIR) / "scripts" / "demo").string(), "--exit-after", "10",
       "--dump-screen", (dir / "screen.txt").string(), "--snapshot", (dir / "screen.png").string()},
      desktop.Env(
          {"KITE_DEMO_TREE=" + (dir / "tree").string(), "KITE_BUILD_DIR=" + build.string()}),
      (dir / "out.txt").string(), (dir / "err.txt").string());
  ASSERT_EQ(testing::WaitExit(pid, 60), 0) << Read(dir / "err.txt");
  std::string screen = Read(dir / "screen.txt");
  EXPECT_EQ(screen.find("CALLSIGN"), std::string::npos) << screen;
  EXPECT_NE(screen.find("KX1DM"), std::string::npos) << screen;  // demo stations were heard
  // It opens on the demo region's map: coastline, county borders and place names under the
  // stations.
  auto colours = testing::ColourCounts((dir / "screen.png").string());
  EXPECT_GT(colours[3], 100) << "coastline";
  EXPECT_GT(colours[7] + colours[8], 100) << "county borders";
  EXPECT_NE(screen.find("Boston"), std::string::npos) << screen;
  // The demo's own tree holds the station; the shipped one is untouched.
  std::string backup = Read(dir / "tree" / "BAKS" / "BACKUP.BK");
  EXPECT_NE(backup.find("KX1DEM"), std::string::npos);
  // The first packet comes once the TNC is set up, not into the set-up's discarded input.
  EXPECT_NE(backup.find("\np,KX1DMA "), std::string::npos) << backup;
  EXPECT_FALSE(fs::exists(data / "CFIG860.KIT"));
  EXPECT_FALSE(fs::exists(data / "BAKS" / "BACKUP.BK"));
  EXPECT_EQ(fs::last_write_time(data / "BAKS"), shipped_before);
  // Without a sound device the station says so once, in its own words.
  std::string err = Read(dir / "err.txt");
  EXPECT_EQ(err.find("ALSA"), err.find("ALSA: "));  // only inside the station's own line
  EXPECT_LE(Count(err, "\n"), 1) << err;
  fs::remove_all(dir);
}

// The tagged lines of a backup file, without their tag.
std::vector<std::string> Tagged(const std::string& backup, const std::string& tag) {
  std::vector<std::string> out;
  std::istringstream in(backup);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(tag, 0) == 0) out.push_back(line.substr(tag.size()));
  }
  return out;
}

TEST(Demo, TrafficPlacesEveryStationApartAndNeverRepeatsASpot) {
  const fs::path demo = fs::path(KITE_SOURCE_DIR) / "data" / "demo";
  std::string config = Read(demo / "CFIG860.KIT"), traffic = Read(demo / "traffic.txt");
  // A message of the traffic is for the demo's own station.
  std::string call = config.substr(0, config.find(' '));
  ASSERT_EQ(call, "KX1DEM");
  EXPECT_NE(traffic.find("::" + call + std::string(9 - call.size(), ' ') + ":"), std::string::npos);
  // Heard twice over, as the looping demo plays it, once the TNC is set up and the first
  // status beacon has gone out.
  fs::path dir = testing::FreshTestDir("demo-traffic");
  fs::path tree = MakeTree(dir, true);
  WriteFile(dir / "replay.txt", "~wait 15\n" + traffic + traffic);
  ASSERT_EQ(testing::Run({KITE_BINARY, "--data", tree.string(), "--headless", "--clock",
                          "2026-01-01T12:00:00", "--tnc", "file:" + (dir / "replay.txt").string(),
                          "--exit-after", "400"}),
            0);
  std::string backup = Read(tree / "BAKS" / "BACKUP.BK");
  std::vector<std::string> records = Tagged(backup, "p,");
  ASSERT_GE(records.size(), 20u) << backup;
  std::map<std::string, std::string> placed;  // position -> station
  for (const std::string& r : records) {
    std::string lat = r.substr(18, 8), lon = r.substr(27, 9);
    if (lat == "0000.00N" && lon == "00000.00W") continue;
    std::string station = r.substr(0, 9);
    auto [at, fresh] = placed.emplace(lat + lon, station);
    EXPECT_TRUE(fresh) << station << " shares " << lat << lon << " with " << at->second;
    // A place given to the hundredth of a minute is not a round one.
    if (lat[4] == '.' && lat[5] != ' ') {
      EXPECT_NE(lat.substr(5, 2), "00") << station;
    }
    if (lon[5] == '.' && lon[6] != ' ') {
      EXPECT_NE(lon.substr(6, 2), "00") << station;
    }
  }
  // The GPS sentence of the traffic places its station.
  bool gps_placed = false;
  for (const auto& [where, station] : placed) gps_placed = gps_placed || station == "KX1DMH   ";
  EXPECT_TRUE(gps_placed) << backup;
  // The DX list holds nine spots, no two alike, also after the traffic came round again.
  std::set<std::string> spots;
  int shown = 0;
  for (const std::string& x : Tagged(backup, "x,"))
    if (x.find_first_not_of(' ') != std::string::npos) {
      ++shown;
      spots.insert(x);
    }
  EXPECT_EQ(shown, 9) << backup;
  EXPECT_EQ(spots.size(), 9u) << backup;
  fs::remove_all(dir);
}

TEST(Demo, MakeDemoBuildsOnlyTheStationAndTheSimulator) {
  fs::path build = fs::path(KITE_BINARY).parent_path();
  fs::path dir = testing::FreshTestDir("make-demo");
  // What make would run, without running it.
  ASSERT_EQ(testing::WaitExit(
                testing::StartProgram(
                    {"make", "-s", "-n", "-C", KITE_SOURCE_DIR, "demo", "BUILD=" + build.string()},
                    testing::EnvironmentWith({}), (dir / "make.txt").string()),
                30),
            0);
  std::string plan = Read(dir / "make.txt");
  auto at = plan.find("cmake --build");
  ASSERT_NE(at, std::string::npos) << plan;
  std::string line = plan.substr(at, plan.find('\n', at) - at);
  auto targets_at = line.find("--target ");
  ASSERT_NE(targets_at, std::string::npos) << line;
  std::istringstream words(line.substr(targets_at + 9));
  std::vector<std::string> targets;
  for (std::string t; words >> t && t[0] != '-';) targets.push_back(t);
  EXPECT_EQ(targets, (std::vector<std::string>{"kite", "tncsim"})) << line;
  // Everything those targets are made from: the station's sources and the simulator's only.
  std::vector<std::string> argv = {"ninja", "-C", build.string(), "-t", "commands"};
  argv.insert(argv.end(), targets.begin(), targets.end());
  ASSERT_EQ(testing::WaitExit(testing::StartProgram(argv, testing::EnvironmentWith({}),
                                                    (dir / "commands.txt").string()),
                              30),
            0);
  std::string commands = Read(dir / "commands.txt");
  EXPECT_NE(commands.find("src/app/main.cpp"), std::string::npos);
  EXPECT_NE(commands.find("tools/tncsim/"), std::string::npos);
  for (const char* other : {"/tests/", "/bench/", "/fuzz/"})
    EXPECT_EQ(commands.find(other), std::string::npos) << other;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kite::app
