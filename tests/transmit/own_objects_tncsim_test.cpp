// An own object the operator enters by keys, on the air through the TNC simulator on a real
// pty: sent within one housekeeping step as a live object, again at growing intervals, and
// after the kill as a killed one; the port log and the simulator's air agree.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/station_tree.h"
#include "tnc/tncsim_process.h"

namespace fs = std::filesystem;

namespace {

struct Sent {
  int at;  // seconds of program time
  std::string text;
};

// The lines of the port log ("HH:MM:SS text") that begin with `prefix`.
std::vector<Sent> PortLogLines(const fs::path& log, const std::string& prefix) {
  std::vector<Sent> out;
  std::ifstream f(log);
  std::string l;
  while (std::getline(f, l)) {
    if (l.size() < 9 || l.compare(9, prefix.size(), prefix) != 0) continue;
    int at = std::stoi(l.substr(0, 2)) * 3600 + std::stoi(l.substr(3, 2)) * 60 +
             std::stoi(l.substr(6, 2));
    out.push_back({at, l.substr(9)});
  }
  return out;
}

TEST(OwnObjectOnTheAir, EnteredByKeysSentDecayingAndKilled) {
  fs::path dir = kite::testing::FreshTestDir("objects_air");
  fs::path tree = dir / "tree";
  kite::testing::CopyShippedTree(tree);
  kite::testing::WriteStationConfig(tree, "KX1OBJ    @141000z3900.00N/07700.00W-Home");
  // INPUT-AddOBJ at the map cursor: the position as offered, the name, the symbol, course and
  // speed as they are, a comment, the time stamp, yes. Five minutes later the hooked object is
  // deleted, and the question whether to kill it everywhere is answered yes.
  std::ofstream(dir / "keys.txt")
      << "<wait 3>IA<Enter><Enter>Flood1<Enter><Enter><Enter><Enter>Road closed<Enter>"
         "<Enter>y<wait 300>D<wait 1>y";
  kite::testing::TncSimProcess sim("objects_air");
  ASSERT_FALSE(sim.device.empty());
  kite::testing::Child station =
      kite::testing::Spawn({KITE_BINARY, "--headless", "--data", tree.string(), "--tnc", sim.device,
                            "--clock", "2024-05-14T12:00:00", "--keys", (dir / "keys.txt").string(),
                            "--exit-after", "1200", "--port-log", (dir / "port.log").string()});
  ASSERT_GT(station.pid, 0);
  EXPECT_EQ(station.Wait(60), 0);

  std::vector<Sent> sent = PortLogLines(dir / "port.log", ";Flood1   ");
  std::vector<int> live, killed;
  for (const auto& s : sent) {
    ASSERT_GE(s.text.size(), 11u) << s.text;
    char mark = s.text[10];
    EXPECT_NE(mark, '+') << "the own mark never goes on the air: " << s.text;
    if (mark == '*') {
      EXPECT_TRUE(killed.empty()) << "live again after the kill: " << s.text;
      live.push_back(s.at);
    }
    if (mark == '_') killed.push_back(s.at);
    EXPECT_NE(s.text.find("/Road closed"), std::string::npos) << s.text;
  }
  const int noon = 12 * 3600;
  ASSERT_GE(live.size(), 4u);
  EXPECT_LE(live[0] - noon, 3 + 10) << "within one housekeeping step of the yes";
  for (std::size_t i = 2; i < live.size(); ++i)
    EXPECT_GT(live[i] - live[i - 1], live[i - 1] - live[i - 2]) << "send " << i;
  ASSERT_GE(killed.size(), 2u);
  EXPECT_GE(killed[0] - noon, 300);
  EXPECT_LE(killed[0] - noon, 300 + 20) << "the kill goes out at the next step";

  // The simulator heard the same packets from the station's call on its path (it may still be
  // reading the last of them when the station has ended).
  int air_live = 0, air_killed = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    air_live = air_killed = 0;
    for (const auto& l : sim.LogLines()) {
      if (l.find("TX KX1OBJ>KITtfc,WIDE,WIDE:;Flood1   *") == 0) ++air_live;
      if (l.find("TX KX1OBJ>KITtfc,WIDE,WIDE:;Flood1   _") == 0) ++air_killed;
    }
    if (air_live == static_cast<int>(live.size()) && air_killed == static_cast<int>(killed.size()))
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < until);
  EXPECT_EQ(air_live, static_cast<int>(live.size()));
  EXPECT_EQ(air_killed, static_cast<int>(killed.size()));
  fs::remove_all(dir);
}

}  // namespace
