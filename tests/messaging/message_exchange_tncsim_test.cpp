// Two stations talking through the TNC simulator on a real pty: the simulator plays KB3ABC's
// side from a script, the program is the operator's station KX1OWN with keys of its own.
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

const std::string kFixtures = KITE_SOURCE_DIR "/tests/messaging/fixtures";

// The times (seconds of the simulator) of its log entries that are exactly `entry`.
std::vector<double> TimesOf(const kite::testing::TncSimProcess& sim, const std::string& entry) {
  std::vector<double> at;
  auto lines = sim.LogLines();
  auto times = sim.LogTimes();
  for (std::size_t i = 0; i < lines.size() && i < times.size(); ++i)
    if (lines[i] == entry) at.push_back(times[i]);
  return at;
}

TEST(MessageExchange, TwoStationsTalkThroughTheTnc) {
  fs::path tree = kite::testing::FreshTestDir("message-exchange");
  kite::testing::CopyShippedTree(tree);
  kite::testing::WriteStationConfig(tree, "KX1OWN    @101200z3859.11N/07629.11W/PHG5230");
  kite::testing::TncSimProcess sim("message_exchange",
                                   {"--traffic", kFixtures + "/two_stations.txt"});
  ASSERT_FALSE(sim.device.empty());
  // Once KB3ABC's message is in, two messages back to it (the newest sender is the default
  // addressee, so only the texts are typed).
  std::ofstream(tree / "keys.txt") << "<wait 24>SFirst of two<enter>SSecond of two<enter>";
  kite::testing::Child station =
      kite::testing::Spawn({KITE_BINARY, "--headless", "--data", tree.string(), "--tnc", sim.device,
                            "--keys", (tree / "keys.txt").string(), "--exit-after", "100"});
  ASSERT_GT(station.pid, 0);
  EXPECT_EQ(station.Wait(120), 0);
  std::string seen;
  for (const auto& l : sim.LogLines()) seen += l + "\n";

  const std::string head = "TX KX1OWN>KITtfc,WIDE,WIDE:";
  const std::string heard = "RX KB3ABC>KITE,WIDE1-1::KX1OWN   :Meet at the tower at 6{12";
  // The message and its repeat; each is acknowledged at once, the repeat twice more by
  // housekeeping, some 35 and 70 seconds later.
  auto rx = TimesOf(sim, heard);
  auto acks = TimesOf(sim, head + ":KB3ABC   :ack12");
  ASSERT_EQ(rx.size(), 2u) << seen;
  ASSERT_EQ(acks.size(), 4u) << seen;
  EXPECT_LT(acks[0] - rx[0], 2) << seen;
  EXPECT_LT(acks[1] - rx[1], 2) << seen;
  EXPECT_NEAR(acks[2] - rx[1], 35, 6) << seen;
  EXPECT_NEAR(acks[3] - rx[1], 70, 10) << seen;

  // The first message goes out again and again, each gap longer, until its ack comes; the
  // second (to the same station) waits for that and goes in the same moment.
  auto first = TimesOf(sim, head + ":KB3ABC   :First of two{10}12");
  auto ack10 = TimesOf(sim, "RX KB3ABC>KITE,WIDE1-1::KX1OWN   :ack10}");
  auto second = TimesOf(sim, head + ":KB3ABC   :Second of two{11}12");
  ASSERT_GE(first.size(), 3u) << seen;
  ASSERT_EQ(ack10.size(), 1u) << seen;
  ASSERT_GE(second.size(), 1u) << seen;
  for (std::size_t i = 2; i < first.size(); ++i)
    EXPECT_GT(first[i] - first[i - 1], first[i - 1] - first[i - 2]) << seen;
  EXPECT_LT(first.back(), ack10[0]) << seen;
  EXPECT_GT(second[0], ack10[0]) << seen;
  EXPECT_LT(second[0] - ack10[0], 1.5) << seen;
  // Acknowledged: neither goes again.
  EXPECT_EQ(second.size(), 1u) << seen;

  // The message is kept in the backup once.
  std::string backup = kite::testing::ReadAll((tree / "BAKS" / "BACKUP.BK").string());
  std::size_t at = backup.find("\nt,KB3ABC   :Meet at the tower at 6{12\r\n");
  EXPECT_NE(at, std::string::npos) << backup;
  EXPECT_EQ(backup.find("t,KB3ABC", at + 2), std::string::npos) << backup;
  EXPECT_NE(backup.find("\ns,To KB3ABC   *ACK* "), std::string::npos) << backup;
  fs::remove_all(tree);
}

}  // namespace
