// The limits on automatic answers: a query heard again through the digipeaters is answered
// once, one querier once in 30 s, and all queriers together at most ten times a minute; what
// the limits drop is counted on the status box.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/serial.h"
#include "receive/query.h"
#include "support/replay_run.h"
#include "support/station_world.h"

namespace kite::receive {
namespace {

// A query heard as `line`, `wait` seconds after the one before.
struct Heard {
  double wait;
  std::string line;
};

struct LimitCase {
  const char* name;
  std::vector<Heard> heard;
  int answers;  // ":Dir= " answers sent
  long dropped;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

std::string Query(const std::string& call, const std::string& path, const std::string& number) {
  return call + ">KITE" + path + "::N0CALL   :?KITED{" + number;
}

std::vector<Heard> ManyQueriers(int n, double apart) {
  std::vector<Heard> out;
  for (int i = 0; i < n; ++i)
    out.push_back({apart, Query("N3Q" + std::to_string(10 + i), "", "1")});
  return out;
}

class AnswerLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(AnswerLimitsTest, AnswersAsTheLimitsAllow) {
  const LimitCase& c = GetParam();
  station::World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  w.settings.TncPortOn = -1;
  w.dev.tnc->Open(9600);
  for (const auto& h : c.heard) {
    w.clock().Sleep(h.wait);
    ReceiveLine(w, h.line);
  }
  auto* port = dynamic_cast<platform::NullPort*>(w.dev.tnc.get());
  ASSERT_NE(port, nullptr);
  int answers = 0;
  for (auto at = port->written().find(":Dir= "); at != std::string::npos;
       at = port->written().find(":Dir= ", at + 1))
    ++answers;
  EXPECT_EQ(answers, c.answers);
  EXPECT_EQ(w.decode.Answers.Dropped, c.dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, AnswerLimitsTest,
    ::testing::Values(LimitCase{"QueryAndItsDigipeatedCopies",
                                {{0, Query("N3QRY", "", "1")},
                                 {2, Query("N3QRY", ",WIDE1*", "1")},
                                 {3, Query("N3QRY", ",N3DIG*,WIDE2*", "1")}},
                                1,
                                0},
                      LimitCase{"CopyAmongOtherPackets",
                                {{0, Query("N3QRY", "", "1")},
                                 {1, "N3POS>KITE:!3901.00N/07701.00W-"},
                                 {1, Query("N3QRY", ",WIDE1*", "1")}},
                                1,
                                0},
                      LimitCase{"OneQuerierTwiceWithin30s",
                                {{0, Query("N3QRY", "", "1")}, {10, Query("N3QRY", "", "2")}},
                                1,
                                1},
                      LimitCase{"OneQuerierAgainAfter30s",
                                {{0, Query("N3QRY", "", "1")}, {31, Query("N3QRY", "", "2")}},
                                2,
                                0},
                      LimitCase{"FifteenQueriersInAMinute", ManyQueriers(15, 2), 10, 5},
                      LimitCase{"FifteenQueriersOverTwoMinutes", ManyQueriers(15, 8), 15, 0}),
    [](const ::testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

// A general query's answer is the rescheduling of the own reports: the limits hold for it too.
TEST(AnswerLimits, GeneralQueriesRescheduleTheReportsWithinTheLimits) {
  station::World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  w.map.CenterLat = 39;
  w.map.CenterLon = 77;
  float far = w.Now() + 1000;
  w.tx.NextPositTime = far;
  ReceiveLine(w, "N3QRY>KITE:?KITE?");
  EXPECT_LT(w.tx.NextPositTime, far);
  w.tx.NextPositTime = far;
  w.clock().Sleep(2);
  ReceiveLine(w, "N3QRY>KITE,WIDE1*:?KITE?");  // its copy
  w.clock().Sleep(9);                          // past the dispatcher's 8 s for one type
  ReceiveLine(w, "N3QRY>KITE:?KITE?P");        // the same querier again
  EXPECT_EQ(w.tx.NextPositTime, far);
  EXPECT_EQ(w.decode.Answers.Dropped, 1);
}

// The real program on a replay: twenty stations ask within forty seconds, each query heard
// twice (direct and through a digipeater). Ten answers go out, and the status box counts the
// ten dropped.
TEST(AnswerLimits, SpoofedQueriesOnTheAirGetTenAnswersAMinute) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("answer-limits");
  // No position of its own: no position beacon takes the status box from the count.
  run.own = "KX1DEM    @010000z0000.00N/00000.00W-";
  std::string replay = "~wait 5\n";
  for (int i = 0; i < 20; ++i) {
    std::string call = "N3Q" + std::to_string(10 + i);
    replay += call + ">KITE::KX1DEM   :?KITED{1\n";
    replay += call + ">KITE,WIDE1*::KX1DEM   :?KITED{1\n~wait 2\n";
  }
  // The count stands in the status box until the box's next refresh: the screen is looked at
  // four times a second from the last queries on.
  std::string keys = "<wait 40>";
  for (int k = 0; k < 40; ++k) keys += "<dump s" + std::to_string(k) + "><wait 0.25>";
  std::ofstream(run.dir / "keys.txt", std::ios::binary) << keys;
  run.extra = {"--keys", (run.dir / "keys.txt").string()};
  ASSERT_EQ(run.Run(replay, 50), 0);
  EXPECT_EQ(run.SentWith(":Dir= "), 10) << run.PortLog();
  bool counted = false;
  for (int k = 0; k < 40; ++k)
    counted = counted || testing::ReadAll((run.dir / ("s" + std::to_string(k) + ".txt")).string())
                                 .find("Answers dropped 10") != std::string::npos;
  EXPECT_TRUE(counted) << run.Screen();
  std::filesystem::remove_all(run.dir);
}

}  // namespace
}  // namespace kite::receive
