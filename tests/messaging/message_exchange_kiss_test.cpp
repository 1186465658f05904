// The same talk over a KISS TNC on a TCP connection: the test is KB3ABC's side, framing its
// packets as AX.25 UI frames itself, and reads the station's frames back.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/local_listener.h"
#include "support/kiss_frames.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace fs = std::filesystem;

namespace {

// A UI frame from KB3ABC to KITE through WIDE1-1, in its KISS envelope.
std::string FromKb3abc(const std::string& info) {
  using kite::testing::Shifted;
  return kite::testing::Framed(Shifted("KITE", 0, 0x80) + Shifted("KB3ABC", 0, 0) +
                               Shifted("WIDE1", 1, 0x01) + "\x03\xF0" + info);
}

int Count(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (auto at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

TEST(MessageExchangeKiss, TwoStationsTalkThroughAKissTcpTnc) {
  fs::path tree = kite::testing::FreshTestDir("message-exchange-kiss");
  kite::testing::CopyShippedTree(tree);
  kite::testing::WriteStationConfig(tree, "KX1OWN    @101200z3859.11N/07629.11W/PHG5230");
  std::ofstream(tree / "keys.txt") << "<wait 12>SFirst of two<enter>SSecond of two<enter>";
  kite::testing::LocalListener peer;
  kite::testing::Child station =
      kite::testing::Spawn({KITE_BINARY, "--headless", "--data", tree.string(), "--tnc",
                            "kiss-tcp:127.0.0.1:" + std::to_string(peer.port), "--keys",
                            (tree / "keys.txt").string(), "--exit-after", "75"});
  ASSERT_GT(station.pid, 0);
  int conn = peer.Accept();
  ASSERT_GE(conn, 0);
  auto send = [&](const std::string& info) {
    std::string f = FromKb3abc(info);
    ::send(conn, f.data(), f.size(), MSG_NOSIGNAL);
  };
  std::this_thread::sleep_for(std::chrono::seconds(6));
  const std::string message = ":KX1OWN   :Meet at the tower at 6{12";
  const std::string ack = ":KB3ABC   :ack12";
  send(message);
  std::string got = kite::testing::RecvFor(conn, 5, ack);
  EXPECT_EQ(Count(got, ack), 1);
  send(message);  // heard again: acknowledged again at once
  got += kite::testing::RecvFor(conn, 5, ack);
  EXPECT_EQ(Count(got, ack), 2);

  // The station's first message goes out and is retried; the second waits for its ack.
  const std::string first = ":KB3ABC   :First of two{10}12",
                    second = ":KB3ABC   :Second of two{11}12";
  got += kite::testing::RecvFor(conn, 15, first);
  ASSERT_EQ(Count(got, first), 1) << "the first message did not go out";
  // The retry comes 13 to 17 s later, at the next housekeeping step after that.
  got += kite::testing::RecvFor(conn, 30, first);
  EXPECT_EQ(Count(got, first), 2) << "the first message was not retried";
  EXPECT_EQ(Count(got, second), 0);
  send(":KX1OWN   :ack10}");
  auto acked = std::chrono::steady_clock::now();
  std::string after = kite::testing::RecvFor(conn, 5, second);
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - acked).count();
  EXPECT_EQ(Count(after, second), 1);
  EXPECT_LT(waited, 1.5);
  ::kill(station.pid, SIGTERM);
  EXPECT_EQ(station.Wait(10), 0);
  ::close(conn);
  fs::remove_all(tree);
}

}  // namespace
