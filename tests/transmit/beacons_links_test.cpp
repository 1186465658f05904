// The real program's beacons through a TNC of each kind: the simulated TNC on a pty, and a
// KISS TNC over TCP, where they arrive as UI frames with the station's call, destination and
// path.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/local_listener.h"
#include "support/process.h"
#include "support/station_tree.h"
#include "tnc/tncsim_process.h"

namespace kite {
namespace {

namespace fs = std::filesystem;

const std::string kOwn = "KX1DEM    @010000z3858.80N/07628.80W-Home";

// A station in a fresh tree with its status text set.
fs::path StationTree(const std::string& name) {
  fs::path tree = testing::FreshTestDir(name);
  testing::CopyShippedTree(tree);
  testing::WriteStationConfig(tree, kOwn, 0, [](station::World& w) {
    w.status.line[0] = "KX1DEM    011200 >011700zOn the air";
  });
  return tree;
}

TEST(BeaconsThroughATnc, TheSimulatedTncSendsThePositionAndTheStatus) {
  fs::path tree = StationTree("beacons-tncsim");
  testing::TncSimProcess sim("beacons");
  ASSERT_FALSE(sim.device.empty());
  testing::Child station = testing::Spawn({KITE_BINARY, "--headless", "--data", tree.string(),
                                           "--tnc", sim.device, "--exit-after", "20"});
  ASSERT_GT(station.pid, 0);
  const std::string head = "TX KX1DEM>KITtfc,WIDE,WIDE:";
  EXPECT_TRUE(sim.WaitFor(head + "=3858.80n/07628.80W-Home", 15));
  // The status comes after the TNC's own beacon text has been set, with the TNC answering.
  EXPECT_TRUE(sim.WaitFor(head + ">011700zOn the air", 15));
  EXPECT_EQ(station.Wait(20), 0);
  std::string log;
  for (const auto& l : sim.LogLines()) log += l + "\n";
  EXPECT_NE(log.find("CMD BT !3858.80n/07628.80W-KITE QRT @"), std::string::npos) << log;
  EXPECT_NE(log.find("CMD MYCALL KX1DEM"), std::string::npos) << log;
  fs::remove_all(tree);
}

// The peer's own framing, written out byte by byte so that it shares nothing with the port.
std::string Shifted(const std::string& call, int ssid, unsigned char flags) {
  std::string out;
  for (std::size_t i = 0; i < 6; ++i)
    out += static_cast<char>((i < call.size() ? call[i] : ' ') << 1);
  out += static_cast<char>(0x60 | (ssid << 1) | flags);
  return out;
}

TEST(BeaconsThroughATnc, AKissPeerGetsThemAsUiFrames) {
  fs::path tree = StationTree("beacons-kiss");
  testing::LocalListener peer;
  testing::Child station =
      testing::Spawn({KITE_BINARY, "--headless", "--data", tree.string(), "--tnc",
                      "kiss-tcp:127.0.0.1:" + std::to_string(peer.port), "--exit-after", "20"});
  ASSERT_GT(station.pid, 0);
  int conn = peer.Accept();
  ASSERT_GE(conn, 0);
  std::string got = testing::RecvFor(conn, 18, "On the air");
  ::kill(station.pid, SIGTERM);
  EXPECT_EQ(station.Wait(10), 0);
  ::close(conn);
  const std::string head = std::string("\xC0\x00", 2) + Shifted("KITTFC", 0, 0x80) +
                           Shifted("KX1DEM", 0, 0) + Shifted("WIDE", 0, 0) +
                           Shifted("WIDE", 0, 0x01) + "\x03\xF0";
  EXPECT_NE(got.find(head + "=3858.80n/07628.80W-Home\xC0"), std::string::npos)
      << got.size() << " bytes came";
  EXPECT_NE(got.find(head + ">011700zOn the air\xC0"), std::string::npos)
      << got.size() << " bytes came";
  fs::remove_all(tree);
}

}  // namespace
}  // namespace kite
