// Which messages are the operator's and which are other stations' traffic.
#include "messaging/receive_message.h"

#include <gtest/gtest.h>

#include "platform/devices.h"
#include "station/basic.h"

namespace kite::messaging {
namespace {

station::World Station() {
  station::World w(platform::HeadlessDevices({2024, 5, 10, 13, 0, 0}));
  w.stations.record[0] = "N0CALL-5  @101200z3900.00N/07700.00W-";
  w.stations.StationCount = 1;
  w.stations.record[1] = "KB3ABC    @101200z0000.00N/00000.00W/";
  w.stations.CurrentStation = 1;
  return w;
}

int TrafficLines(const station::World& w) {
  int n = 0;
  for (const auto& l : w.decode.TrafficTable)
    if (!l.Trimmed().empty()) ++n;
  return n;
}

TEST(ReceiveMessage, AddresseeTests) {
  station::World w = Station();
  struct Case {
    const char* packet;  // the ":" before the addressee stands at position 13
    bool for_operator, exact;
  } cases[] = {
      {"KB3ABC>KITE::N0CALL-5 :hi there friend", true, true},
      {"KB3ABC>KITE::N0CALL-9 :hi there friend", true, false},  // the base call matches
      {"KB3ABC>KITE::n0call-5 :hi there friend", true, true},   // compared in capitals
      {"KB3ABC>KITE::N0CALK   :hi there friend", false, false},
      {"KB3ABC>KITE::NWS-WARN :Tornado warning", false, false},
  };
  for (const auto& c : cases) {
    std::string p = c.packet;
    bool exact = false;
    EXPECT_EQ(ForOperator(w, p, 13, &exact), c.for_operator) << c.packet;
    EXPECT_EQ(exact, c.exact) << c.packet;
  }
  EXPECT_EQ(AddresseeWord("KB3ABC>KITE::NWS-WARN :x", 13), "NWS-WARN");
}

TEST(ReceiveMessage, OtherTrafficGoesToTheTrafficList) {
  station::World w = Station();
  std::string p = "KB3ABC>KITE::NWS-WARN :Tornado warning for Anne Arundel county";
  ReceiveMessage(w, p, 13, "KB3ABC   ");
  EXPECT_EQ(w.rx.PacketLabel, "Msg:");
  EXPECT_EQ(TrafficLines(w), 1);

  // The operator's own messages, bulletins, groups and short packets are not traffic.
  for (std::string q : {std::string("KB3ABC>KITE::N0CALL-5 :a message for me{12"),
                        std::string("KB3ABC>KITE::BLN1     :a general bulletin"),
                        std::string("KB3ABC>KITE::CQ       :calling all stations"),
                        std::string("KB3ABC>KITE::W1AW:hi")}) {
    ReceiveMessage(w, q, 13, "KB3ABC   ");
    EXPECT_EQ(TrafficLines(w), 1) << q;
  }
}

TEST(ReceiveMessage, HelpRaisesTheAlarmOnTheSender) {
  station::World w = Station();
  std::string p = "KB3ABC>KITE::HELP!    :car off the road at mile 12";
  ReceiveMessage(w, p, 13, "KB3ABC   ");
  EXPECT_EQ(w.stations.AlarmStation, 1);
  EXPECT_EQ(w.stations.record[1].At(10), 'A');
  EXPECT_EQ(TrafficLines(w), 0);  // the alarm station's message is a group line, not traffic
}

}  // namespace
}  // namespace kite::messaging
