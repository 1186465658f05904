// The TNC's connect notice opens the connected terminal only when it stands at the start of a
// line, right after a line end; while the terminal is open the packets the TNC prints are still
// heard.
#include <gtest/gtest.h>

#include <string>

#include "support/replay_run.h"

namespace kite::tnc {
namespace {

// Thirty stations heard a second apart after `before`.
std::string Replay(const std::string& before) {
  std::string r = "~wait 5\n" + before;
  for (int i = 0; i < 30; ++i)
    r += "N3S" + std::to_string(10 + i) + ">KITE:!3901.00N/07701.00W-\n~wait 1\n";
  return r;
}

// The stations of the replay in the backup the run left.
int StationsKept(const testing::ReplayRun& run) {
  std::string backup = testing::ReadAll((run.dir / "tree" / "BAKS" / "BACKUP.BK").string());
  int n = 0;
  for (int i = 0; i < 30; ++i)
    n += backup.find("N3S" + std::to_string(10 + i)) != std::string::npos;
  return n;
}

struct NoticeCase {
  const char* name;
  std::string before;  // what the TNC printed before the stations
  bool terminal;       // the connected terminal opened
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class ConnectNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(ConnectNoticeTest, OpensTheTerminalOnlyForTheTncsNoticeAndHearsEveryStation) {
  const NoticeCase& c = GetParam();
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir(std::string("connect-") + c.name);
  ASSERT_EQ(run.Run(Replay(c.before), 70), 0);
  // The terminal gives the caller the converse mode and sets the TNC back when it ends.
  EXPECT_EQ(run.SentWith("FLOW on") == 1, c.terminal) << run.PortLog();
  EXPECT_EQ(StationsKept(run), 30);
  if (!HasFailure()) std::filesystem::remove_all(run.dir);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConnectNoticeTest,
    ::testing::Values(
        NoticeCase{"NoticeOnALineOfItsOwn", "*** CONNECTED to KX1AB\n", true},
        NoticeCase{"NoticeAfterALineFeed", "\n*** CONNECTED to KX1AB\n", true},
        // A run of text without a line end is cut at the longest line: its rest is no notice.
        NoticeCase{"WordsAfterALineCutByItsLength",
                   "KX1AB>KITE:>" + std::string(16384 - 12, 'x') + "*** CONNECTED to KX1AB\n",
                   false},
        NoticeCase{"WordsAfterAnEscape", "\x1b*** CONNECTED to KX1AB\n", false},
        NoticeCase{"WordsAfterJunk", "\x80*** CONNECTED to KX1AB\n", false},
        NoticeCase{"WordsAfterAPortPrefix", "p1 *** CONNECTED to KX1AB\n", false}),
    [](const ::testing::TestParamInfo<NoticeCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace kite::tnc
