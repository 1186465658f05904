// The station against the TNC simulator on a real pty: a directed query heard on the air is
// answered on the air.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/process.h"
#include "support/station_tree.h"
#include "tnc/tncsim_process.h"

namespace fs = std::filesystem;

namespace {

TEST(QueryOnTheAir, DirectedQueryIsAnsweredThroughTheTnc) {
  fs::path tree = fs::temp_directory_path() / ("kite_query_air_" + std::to_string(::getpid()));
  fs::remove_all(tree);
  kite::testing::CopyShippedTree(tree);
  kite::testing::WriteStationConfig(tree, "KX1OWN    @101200z0000.00N/00000.00W/PHG5230");
  // The station initialises the TNC and sends its first beacons; then two stations are heard
  // direct and one asks which stations this one hears direct.
  std::ofstream(tree / "traffic.txt") << "~wait 18\n"
                                         "N3REF>KIT860:!3859.11N/07629.11W#PHG5360 digi\n"
                                         "N3WX>KIT860,WIDE1-1:!3901.00N/07631.00W_090/005g010t050\n"
                                         "WB2QRY>KIT860,WIDE1-1::KX1OWN   :?KITED{01\n";
  kite::testing::TncSimProcess sim("query", {"--traffic", (tree / "traffic.txt").string()});
  ASSERT_FALSE(sim.device.empty());
  kite::testing::Child station =
      kite::testing::Spawn({KITE_BINARY, "--headless", "--data", tree.string(), "--tnc", sim.device,
                            "--exit-after", "30"});
  ASSERT_GT(station.pid, 0);

  // The answer goes out to the asking station with the stations heard direct.
  bool answered = false;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(25);
  std::string seen;
  while (!answered && std::chrono::steady_clock::now() < until) {
    for (const auto& l : sim.LogLines()) {
      if (l.find("::WB2QRY   :Dir= N3REF N3WX") != std::string::npos) answered = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (const auto& l : sim.LogLines()) seen += l + "\n";
  EXPECT_TRUE(answered) << seen;
  ::kill(station.pid, SIGTERM);
  EXPECT_EQ(station.Wait(10), 0);
  fs::remove_all(tree);
}

}  // namespace
