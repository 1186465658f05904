// The whole station against the TNC simulator on a real pty: a station whose packets hold
// Ctrl-C and other controls, and the queries that copy received text (one querier is answered
// once in 30 s, so three stations ask). Nothing of it runs as a command, and no transmitted line
// holds a control character.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/process.h"
#include "support/station_tree.h"
#include "tnc/converse_text.h"
#include "tnc/tncsim_process.h"

namespace fs = std::filesystem;

namespace {

TEST(HostileTextOnTheAir, NoControlReachesTheTnc) {
  fs::path tree = kite::testing::FreshTestDir("hostile");
  kite::testing::CopyShippedTree(tree);
  kite::testing::WriteStationConfig(tree, "KX1OWN    @101200z3900.00N/07700.00W/PHG5230");
  const std::string c3(1, '\x03');
  std::ofstream(tree / "traffic.txt", std::ios::binary)
      << "~wait 4\n"
      << "N3EVL>KIT860,WIDE1-1:!3901.00N/07701.00W-hi-hi" << c3 << "MYCALL HACKED\n"
      << "N3EVL>KIT860,WIDE1-1:>status-hi" << c3 << "MYCALL HACKED\x01\x1b\n"
      << "N3QRY>KIT860::KX1OWN   :?KITEH N3EVL    {01\n"
      << "N3EVL>KIT860::KX1OWN   :?KITET{02\n"
      << "N3ASK>KIT860::KX1OWN   :?KITED{03\n";
  kite::testing::TncSimProcess sim("hostile", {"--traffic", (tree / "traffic.txt").string()});
  ASSERT_FALSE(sim.device.empty());
  kite::testing::Child station =
      kite::testing::Spawn({KITE_BINARY, "--headless", "--data", tree.string(), "--tnc", sim.device,
                            "--exit-after", "30"});
  ASSERT_GT(station.pid, 0);

  // The heard counts, the path and the direct list go back to the asking stations.
  auto answered = [&] {
    int n = 0;
    for (const auto& l : sim.LogLines())
      n += l.find("::N3EVL    :") != std::string::npos ||
           l.find("::N3QRY    :") != std::string::npos ||
           l.find("::N3ASK    :") != std::string::npos;
    return n >= 3;
  };
  bool ok = kite::testing::WaitFor(answered, 15);
  ::kill(station.pid, SIGTERM);
  EXPECT_EQ(station.Wait(10), 0);
  std::string seen;
  for (const auto& l : sim.LogLines()) seen += l + "\n";
  EXPECT_TRUE(ok) << seen;
  for (const auto& l : sim.LogLines()) {
    for (char c : l) EXPECT_FALSE(kite::tnc::IsLineControl(static_cast<unsigned char>(c))) << l;
    // The text may go out as text; it never becomes a command of the TNC.
    if (l.find("HACKED") != std::string::npos) {
      EXPECT_EQ(l.rfind("TX ", 0), 0u) << l;
    }
  }
  EXPECT_NE(seen.find(":;N3EVL    *"), std::string::npos) << seen;
  fs::remove_all(tree);
}

}  // namespace
