// The relay of a master station: a packet that names the relay key or the destination AIR in its
// header is passed on once, in the nested form, as one packet; nothing of the own call and
// nothing longer than one packet is relayed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial.h"
#include "receive/receive_line.h"
#include "support/replay_run.h"
#include "support/station_world.h"

namespace kite::receive {
namespace {

const std::string kPos = "!4903.50N/07201.75W-";

// The information field that makes the relayed form of "AB1CD>KITE,ZDIGI:" + it `n` long.
std::string InfoForRelayedLength(int n) {
  std::string relayed = "}AB1CD>KITE,N0CALL*:";
  return kPos + std::string(static_cast<std::size_t>(n) - relayed.size() - kPos.size(), 'x');
}

struct RelayCase {
  const char* name;
  std::vector<std::string> heard;  // lines heard, a second apart
  std::vector<std::string> relayed;
};

void PrintTo(const RelayCase& c, std::ostream* os) { *os << c.name; }

class RelayTest : public ::testing::TestWithParam<RelayCase> {};

TEST_P(RelayTest, RelaysWhatTheRulesAllow) {
  const RelayCase& c = GetParam();
  station::World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  w.own.MyCall = "N0CALL   ";
  w.settings.RelayKey = ",ZDIGI";
  w.dev.tnc->Open(9600);
  for (const auto& line : c.heard) {
    ReceiveLine(w, line);
    w.clock().Sleep(1);
  }
  auto* port = dynamic_cast<platform::NullPort*>(w.dev.tnc.get());
  ASSERT_NE(port, nullptr);
  std::vector<std::string> relayed;
  for (const auto& l : testing::WrittenLines(port->written()))
    if (!l.empty() && l[0] == '}') relayed.push_back(l);
  EXPECT_EQ(relayed, c.relayed);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, RelayTest,
    ::testing::Values(
        RelayCase{"KeyInThePath", {"AB1CD>KITE,ZDIGI:" + kPos}, {"}AB1CD>KITE,N0CALL*:" + kPos}},
        RelayCase{"DestinationAir", {"AB1CD>AIR:" + kPos}, {"}AB1CD>AIR,N0CALL*:" + kPos}},
        RelayCase{"KeyOnlyInTheInformation", {"AB1CD>KITE:" + kPos + ",ZDIGI,ZDIGI"}, {}},
        RelayCase{"AirOnlyInTheInformation", {"AB1CD>KITE:>status AB1CD>AIR:text"}, {}},
        RelayCase{"FromTheOwnCall", {"N0CALL>KITE,ZDIGI:" + kPos}, {}},
        RelayCase{"OwnCallInThePath", {"AB1CD>KITE,N0CALL*,ZDIGI:" + kPos}, {}},
        RelayCase{"OwnCallInTheNestedPath", {"AB1CD>KITE,ZDIGI:}XY1Z>KITE,N0CALL*:" + kPos}, {}},
        RelayCase{"CopiesRelayedOnce",
                  {"AB1CD>KITE,ZDIGI:" + kPos, "AB1CD>KITE,WIDE1*,ZDIGI:" + kPos,
                   "AB1CD>KITE,ZDIGI:" + kPos},
                  {"}AB1CD>KITE,N0CALL*:" + kPos}},
        RelayCase{"OnePacketLong",
                  {"AB1CD>KITE,ZDIGI:" + InfoForRelayedLength(165)},
                  {"}AB1CD>KITE,N0CALL*:" + InfoForRelayedLength(165)}},
        RelayCase{"LongerThanOnePacket", {"AB1CD>KITE,ZDIGI:" + InfoForRelayedLength(166)}, {}}),
    [](const ::testing::TestParamInfo<RelayCase>& i) { return std::string(i.param.name); });

// The real program as a master station on a replay: a 281-character packet is not relayed (the
// TNC would send it as two frames, the second the sender's text alone under the own call), two
// packets with twenty relay keys in their text are not relayed, and one packet heard three times
// is relayed once.
TEST(Relay, MasterStationOnTheAirRelaysOnePacketOnce) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("relay");
  run.settings = [](station::World& w) { w.settings.RelayKey = ",ZDIGI"; };
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += ",ZDIGI";
  std::string spoof = "KX1DEM>KITE:=4000.00N/07000.00W-SPOOFED";
  std::string replay =
      "~wait 5\n"
      "AB1CD>KITE,ZDIGI:" +
      kPos + std::string(264 - kPos.size() - spoof.size(), 'x') + spoof +
      "\n"
      "AB1CD>KITE:>keys " +
      keys +
      "\n"
      "AB1EF>KITE:>more " +
      keys +
      "\n"
      "AB1GH>KITE,ZDIGI:" +
      kPos +
      "\n"
      "AB1GH>KITE,WIDE1*,ZDIGI:" +
      kPos +
      "\n"
      "~wait 2\n"
      "AB1GH>KITE,WIDE1*,WIDE2*,ZDIGI:" +
      kPos + "\n";
  ASSERT_EQ(run.Run(replay, 20), 0);
  std::vector<std::string> relayed;
  for (const auto& l : run.Sent())
    if (!l.empty() && l[0] == '}') relayed.push_back(l);
  EXPECT_EQ(relayed, std::vector<std::string>{"}AB1GH>KITE,KX1DEM*:" + kPos}) << run.PortLog();
  EXPECT_EQ(run.SentWith("SPOOFED"), 0);
  std::filesystem::remove_all(run.dir);
}

}  // namespace
}  // namespace kite::receive
