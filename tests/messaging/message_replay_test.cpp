// The real program on a replay of monitor lines and a simulated clock: what it sends in answer
// to messages, and what its backup keeps of them.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"
#include "support/replay_run.h"

namespace {

TEST(MessageReplay, TheOperatorsMessageIsAcknowledgedAtOnceAndKept) {
  kite::testing::ReplayRun run;
  run.dir = kite::testing::FreshTestDir("message-replay");
  ASSERT_EQ(run.Run("~wait 20\n"
                    "KB3ABC>KITE,WIDE1-1::KX1DEM   :Meet at the tower at 6{12\n"
                    "~wait 10\n"
                    "KB3ABC>KITE,WIDE1-1::W1AW     :Meet at the tower at 7{13\n",
                    60),
            0);
  std::string log = run.PortLog();
  // Heard 20 seconds after noon, answered in the same second.
  EXPECT_NE(log.find("12:00:20 :KB3ABC   :ack12\n"), std::string::npos) << log;
  EXPECT_EQ(run.SentWith(":ack"), 1) << log;
  std::string backup = kite::testing::ReadAll((run.dir / "tree" / "BAKS" / "BACKUP.BK").string());
  EXPECT_NE(backup.find("\nt,KB3ABC   :Meet at the tower at 6{12\r\n"), std::string::npos)
      << backup;
  // The message to another station is its traffic, not the operator's.
  EXPECT_NE(backup.find("\nr,KB3ABC>W1AW:Meet at the tower at 7{13\r\n"), std::string::npos)
      << backup;
  EXPECT_EQ(backup.find("t,KB3ABC   :Meet at the tower at 7"), std::string::npos) << backup;
}

}  // namespace
