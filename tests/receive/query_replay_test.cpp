// The information queries through the real program on a replay: a path trace gives the path
// the query came on, also from a station heard for the first time, and a heard-counts query in
// its usual form, the name followed by the message number, is answered.
#include <gtest/gtest.h>

#include <string>

#include "support/replay_run.h"

namespace kite::receive {
namespace {

TEST(QueryOnTheAir, PathTraceGivesTheQuerysOwnPath) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("path-trace");
  ASSERT_EQ(run.Run("~wait 5\n"
                    // first contact, through a digipeater
                    "N3NEW>KITE,N3DIG*::KX1DEM   :?KITET{1\n"
                    // heard direct first, then asking through a digipeater
                    "N3OLD>KITE:!3901.00N/07701.00W-\n"
                    "N3OLD>KITE,WIDE1*,WIDE2-1::KX1DEM   :?KITET{2\n",
                    20),
            0);
  EXPECT_EQ(run.SentWith(":N3NEW    :PATH=  N3NEW>KITE,N3DIG*::}"), 1) << run.PortLog();
  EXPECT_EQ(run.SentWith(":N3OLD    :PATH=  N3OLD>KITE,WIDE1*,WIDE2-1::}"), 1) << run.PortLog();
  std::filesystem::remove_all(run.dir);
}

TEST(QueryOnTheAir, HeardCountsNameEndsAtTheMessageNumber) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("heard-counts");
  ASSERT_EQ(run.Run("~wait 5\n"
                    "N0AAB>KITE:!3901.00N/07701.00W-\n"
                    "N3QRY>KITE::KX1DEM   :?KITEH N0AAB{23\n"
                    "N3ASK>KITE::KX1DEM   :?KITEH N0AAB    {24\n",
                    20),
            0);
  EXPECT_EQ(run.SentWith(":N3QRY    :Hrd N0AAB  1"), 1) << run.PortLog();
  EXPECT_EQ(run.SentWith(":N3ASK    :Hrd N0AAB  1"), 1) << run.PortLog();
  std::filesystem::remove_all(run.dir);
}

}  // namespace
}  // namespace kite::receive
