// Which messages are the operator's and which are other stations' traffic; what is stored,
// what is acknowledged, duplicates and their repeated acknowledgements, bulletins and the
// remote switching of the printer port.
#include "messaging/receive_message.h"

#include <gtest/gtest.h>

#include "messaging/messaging_world.h"
#include "messaging/outgoing.h"
#include "platform/devices.h"
#include "station/basic.h"

namespace kite::messaging {
namespace {

using testing::MessagingWorld;

// Puts message packets through the receiving code and checks what they leave in the operator's,
// traffic, bulletin, alarm and log tables, and what goes back on the air. The first tests call
// ForOperator and ReceiveMessage directly on the small world built here, with record 0 as the own
// station and KB3ABC as record 1, and pass the position of the colon before the addressee. The
// later ones hand whole lines to MessagingWorld::Hear and read the result from Received(), Sent()
// and the tables in its world. Sent() gives the packets since it was last called, so its place
// among the Hear calls matters. Message and bulletin tables count from 1.
station::World Station() {
  station::World w(platform::HeadlessDevices({2024, 5, 10, 13, 0, 0}));
  w.stations.record[0] = "N0CALL-5  @101200z3900.00N/07700.00W-";
  w.stations.StationCount = 1;
  w.stations.record[1] = "KB3ABC    @101200z0000.00N/00000.00W/";
  w.stations.CurrentStation = 1;
  return w;
}

// Looks at every slot instead of the table's index, so the count does not depend on where a line
// was put; a slot of blanks counts as empty.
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
    // The two answers are checked apart because they decide different things: a match of the base
    // call alone is enough to store a message, but only an exact match is acknowledged.
    EXPECT_EQ(ForOperator(w, p, 13, &exact), c.for_operator) << c.packet;
    EXPECT_EQ(exact, c.exact) << c.packet;
  }
  // Positions count from 1: "KB3ABC>KITE:" fills 12 columns, so the second colon is the 13th. The
  // word comes back without the blank that pads the addressee to nine columns.
  EXPECT_EQ(AddresseeWord("KB3ABC>KITE::NWS-WARN :x", 13), "NWS-WARN");
}

TEST(ReceiveMessage, OtherTrafficGoesToTheTrafficList) {
  station::World w = Station();
  std::string p = "KB3ABC>KITE::NWS-WARN :Tornado warning for Anne Arundel county";
  // The sender is passed padded to nine columns, the width it has in the stored lines.
  ReceiveMessage(w, p, 13, "KB3ABC   ");
  EXPECT_EQ(w.rx.PacketLabel, "Msg:");
  EXPECT_EQ(TrafficLines(w), 1);

  // The operator's own messages, bulletins, groups and short packets are not traffic.
  for (std::string q : {std::string("KB3ABC>KITE::N0CALL-5 :a message for me{12"),
                        std::string("KB3ABC>KITE::BLN1     :a general bulletin"),
                        std::string("KB3ABC>KITE::CQ       :calling all stations"),
                        std::string("KB3ABC>KITE::W1AW:hi")}) {
    // The same world is kept through the loop, so the one traffic line from above must stay the
    // only one; a packet wrongly filed would make it two. The last packet is the short one, 20
    // characters in all.
    ReceiveMessage(w, q, 13, "KB3ABC   ");
    EXPECT_EQ(TrafficLines(w), 1) << q;
  }
}

TEST(ReceiveMessage, HelpRaisesTheAlarmOnTheSender) {
  station::World w = Station();
  std::string p = "KB3ABC>KITE::HELP!    :car off the road at mile 12";
  ReceiveMessage(w, p, 13, "KB3ABC   ");
  EXPECT_EQ(w.stations.AlarmStation, 1);
  // Column 10 is the blank between the call and the "@" in column 11; the alarm mark goes there
  // and leaves the rest of the record in place.
  EXPECT_EQ(w.stations.record[1].At(10), 'A');
  EXPECT_EQ(TrafficLines(w), 0);  // the alarm station's message is a group line, not traffic
  ASSERT_EQ(w.msg.RxMsgCount, 1);
  // A group line keeps its addressee in front of the sender, while a message to the operator's own
  // call is stored from the sender on.
  EXPECT_EQ(w.msg.RxMsgTable[1], "HELP!:KB3ABC   :car off the road at mile 12");
}

// What a heard packet leaves: the stored line (empty for none) and the packets sent.
struct Heard {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores;
  // it must also be unique among the cases.
  const char* name;
  const char* line;
  const char* stored;
  std::vector<std::string> sent;
};
// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Heard;
// without it a failing case is shown as raw bytes.
void PrintTo(const Heard& h, std::ostream* os) { *os << h.name; }

class HeardMessage : public ::testing::TestWithParam<Heard> {};

TEST_P(HeardMessage, IsStoredAndAcknowledgedAsItShould) {
  // A new world for each case: several cases send the same text and number, and in a shared world
  // the later ones would count as duplicates.
  MessagingWorld s;
  s.Hear(GetParam().line);
  std::vector<std::string> want;
  // An empty expected line leaves the list empty, so the comparison then demands that nothing at
  // all was stored.
  if (*GetParam().stored) want.push_back(GetParam().stored);
  EXPECT_EQ(s.Received(), want);
  EXPECT_EQ(s.Sent(), GetParam().sent);
}

// In the reply form "{12}34" the stored line ends at the brace, "{12}", but the acknowledgement
// returns everything after the "{", giving "ack12}34". The legacy form has a single colon before
// the addressee, and its answer goes out without the leading colon.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeardMessage,
    ::testing::Values(
        Heard{"ExactCallWithNumber",
              "KB3ABC>KITE::N0CALL-5 :Meet at the tower{12",
              "KB3ABC   :Meet at the tower{12",
              {":KB3ABC   :ack12"}},
        Heard{"SmallLettersInTheAddressee",
              "KB3ABC>KITE::n0call-5 :Meet at the tower{12",
              "KB3ABC   :Meet at the tower{12",
              {":KB3ABC   :ack12"}},
        Heard{"BaseCallIsStoredNotAcknowledged",
              "KB3ABC>KITE::N0CALL-9 :Meet at the tower{12",
              "KB3ABC   :Meet at the tower{12",
              {}},
        Heard{"NoNumberIsNotAcknowledged",
              "KB3ABC>KITE::N0CALL-5 :Meet at the tower",
              "KB3ABC   :Meet at the tower",
              {}},
        Heard{"ReplyAckForm",
              "KB3ABC>KITE::N0CALL-5 :Meet at the tower{12}34",
              "KB3ABC   :Meet at the tower{12}",
              {":KB3ABC   :ack12}34"}},
        Heard{"ReplyAckFormWithNothingAfter",
              "KB3ABC>KITE::N0CALL-5 :Meet at the tower{12}",
              "KB3ABC   :Meet at the tower{12}",
              {":KB3ABC   :ack12}"}},
        Heard{"LegacyFormIsAnsweredInIt",
              "KB3ABC>KITE:N0CALL-5 :Meet at the tower{7",
              "KB3ABC   :Meet at the tower{7",
              {"KB3ABC   :ack7"}},
        Heard{"AnotherStationsMessage", "KB3ABC>KITE::W1AW     :Meet at the tower{12", "", {}},
        Heard{"ShortPacketIsIgnored", "W1A>KITE::N0CALL-5 :", "", {}},  // 20 characters
        Heard{"GroupMessageIsStoredNotAnswered",
              "KB3ABC>KITE::CQ       :Net tonight at 8{3",
              "CQ:KB3ABC   :Net tonight at 8{3",
              {}},
        Heard{"BulletinIsNoMessage", "KB3ABC>KITE::BLN1     :Field day Saturday{3", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiveMessage, ADuplicateIsAcknowledgedAgainAndTwiceMoreByHousekeeping) {
  MessagingWorld s;
  const std::string line = "KB3ABC>KITE::N0CALL-5 :Meet at the tower{12";
  s.Hear(line);
  EXPECT_EQ(s.Sent(), std::vector<std::string>{":KB3ABC   :ack12"});
  s.Hear(line);
  EXPECT_EQ(s.w.msg.RxMsgCount, 1);
  EXPECT_EQ(s.w.msg.RxMsgDupes[1], 1);
  EXPECT_EQ(station::Left(s.w.rx.PacketLabel, 8), "DUPE[1] ");
  // One packet, not two: the check before the second hearing already took the first
  // acknowledgement.
  EXPECT_EQ(s.Sent(), std::vector<std::string>{":KB3ABC   :ack12"});
  // Housekeeping ticks: the acknowledgement goes again at the 7th and the 14th, never after.
  std::vector<int> sent_at;
  for (int tick = 1; tick <= 30; ++tick) {
    RepeatLastAck(s.w);
    // Emptied at every tick, so that each repeat is booked to the tick that sent it.
    for (const auto& p : s.Sent()) {
      EXPECT_EQ(p, ":KB3ABC   :ack12");
      sent_at.push_back(tick);
    }
  }
  EXPECT_EQ(sent_at, (std::vector<int>{7, 14}));
}

TEST(ReceiveMessage, AFourthDuplicateWarnsOfTheRouteUnlessInMeteorScatter) {
  for (float scatter : {0.0f, -1.0f}) {
    MessagingWorld s;
    s.w.settings.MeteorScatterMode = scatter;
    // The first hearing stores the message and the other four are duplicates, hence the count of 4
    // below. It is the same in both modes, so meteor scatter holds back only the warning.
    for (int i = 0; i < 5; ++i) s.Hear("KB3ABC>KITE::N0CALL-5 :Meet at the tower{12");
    std::string row = s.w.screen().RowText(s.w.display.PromptRow - 1);
    bool warned = row.find(
                      " Your ACKS to KB3ABC may not be routed correctly.  Check your "
                      "digipeater path") != std::string::npos;
    EXPECT_EQ(warned, scatter == 0) << row;
    EXPECT_EQ(s.w.msg.RxMsgDupes[1], 4);
  }
}

// Sent and received lines share one limit: 20 own lines and 18 received make 38, the next is the
// 39th and is taken, and the one after it is refused.
TEST(ReceiveMessage, TheThirtyNinthLineIsTheLastTheTablesTake) {
  MessagingWorld s;
  auto& m = s.w.msg;
  m.TxMsgCount = 20;
  for (int i = 1; i <= 20; ++i)
    m.TxMsgTable[i] = "To W1AW     :line{" + std::to_string(i + 10) + "}";
  // Text and number both change with i, so none of these lines is dropped as a duplicate.
  for (int i = 0; i < 18; ++i)
    s.Hear("KB3ABC>KITE::N0CALL-5 :message number " + std::to_string(i) + "{" + std::to_string(i) +
           "");
  EXPECT_EQ(m.RxMsgCount, 18);
  // Takes away the acknowledgements of the 18 lines, so the next check sees only the answer to the
  // 39th.
  s.Sent();
  s.Hear("KB3ABC>KITE::N0CALL-5 :the 39th line{77");
  EXPECT_EQ(m.RxMsgCount, 19);
  EXPECT_EQ(s.Sent(), std::vector<std::string>{":KB3ABC   :ack77"});
  s.Hear("KB3ABC>KITE::N0CALL-5 :one line too many{78");
  EXPECT_EQ(m.RxMsgCount, 19);
  // A message that finds no room is answered with "rej" and its number, so the sender is not told
  // it was received.
  EXPECT_EQ(s.Sent(), std::vector<std::string>{":KB3ABC   :rej78"});
}

TEST(ReceiveMessage, AcknowledgementsMarkTheOwnLine) {
  struct Case {
    const char* name;
    const char* text;  // after the addressee
    int marked;        // the own line it marks, 0 for none
  } cases[] = {
      {"TheNumberAsSent", "ack12}", 1}, {"ReplyAckNumber", "ack12}34", 1},
      {"CapitalLetters", "ACK13}", 2},  {"WithoutTheBrace", "ack12", 0},
      {"NoNumber", "ack", 0},  // an empty number would end every line
      {"UnknownNumber", "ack55}", 0},
  };
  for (const auto& c : cases) {
    MessagingWorld s;
    auto& m = s.w.msg;
    m.TxMsgCount = 2;
    // The number between "{" and "}" is what an acknowledgement must name, closing brace included:
    // "ack12}34" still marks this line, "ack12" does not.
    m.TxMsgTable[1] = "To KB3ABC   :Meet you at the tower{12}";
    m.TxMsgTable[2] = "To KB3ABC   :See you on the air {13}";
    s.Hear(std::string("KB3ABC>KITE::N0CALL-5 :") + c.text);
    int marked = 0;
    for (int i = 1; i <= 2; ++i)
      if (Acknowledged(m.TxMsgTable[i])) {
        // Fails if one acknowledgement marks both lines, which the last value of marked alone
        // would hide.
        EXPECT_EQ(marked, 0) << c.name;
        marked = i;
      }
    EXPECT_EQ(marked, c.marked) << c.name;
    EXPECT_EQ(m.RxMsgCount, 0) << c.name;  // an acknowledgement is not stored
  }
}

TEST(ReceiveMessage, TheAutomaticAnswerGoesAfterTheAcknowledgement) {
  MessagingWorld s;
  auto& m = s.w.msg;
  m.TxMsgCount = 1;
  // An own line addressed to REPLY supplies the text of the automatic answer. It goes out to the
  // sender with "AA:" in front and the number of the message it answers, "}42", behind.
  m.TxMsgTable[1] = "To REPLY    :Away from the radio until 6pm";
  s.Hear("KB3ABC>KITE::N0CALL-5 :Are you there?{42");
  EXPECT_EQ(s.Sent(), (std::vector<std::string>{":KB3ABC   :ack42",
                                                ":KB3ABC   :AA:Away from the radio until 6pm}42"}));
}

TEST(ReceiveMessage, BulletinKeys) {
  struct Case {
    const char *source, *addressee, *key;
  } cases[] = {
      {"KB3ABCD", "BLN1", "KB3ABCD>BLN1"},  // a long call: "B" and the last three
      {"W1AW", "BLN3", "W1AW> BLN3  "},
      {"KB3ABC", "BLN1", "KB3ABC> BLN1"},
      {"N0CALL-15", "BLNA", "N0CALL-15>BA"},
      {"KB3ABC", "BLNAWX", "KB3ABC>AWX  "},  // a group bulletin: the group from the fourth
  };
  // Every key is 12 columns wide. "N0CALL-15>" already takes ten, which leaves two for "BA";
  // shorter keys are filled with blanks.
  for (const auto& c : cases) EXPECT_EQ(BulletinKey(c.source, c.addressee), c.key) << c.source;
}

TEST(ReceiveMessage, BulletinsAreSortedReplacedAndHeardAgainOnce) {
  MessagingWorld s;
  auto& m = s.w.msg;
  s.Hear("W1AW>KITE::BLN2     :Second bulletin{5");
  s.Hear("KB3ABC>KITE::BLN1     :Field day Saturday{3");
  s.Hear("W1AW>KITE::BLN1     :First bulletin");
  ASSERT_EQ(m.BulletinCount, 3);
  // The lines stand in the order of their keys, not as heard: KB3ABC came second but sorts before
  // W1AW. The message number "{3" is not kept.
  EXPECT_EQ(m.BulletinTable[1].Trimmed(), "KB3ABC> BLN1:Field day Saturday");
  EXPECT_EQ(m.BulletinTable[2].Trimmed(), "W1AW> BLN1  :First bulletin");
  EXPECT_EQ(m.BulletinTable[3].Trimmed(), "W1AW> BLN2  :Second bulletin");
  EXPECT_TRUE(m.NewBulletinFlag);
  // A new text of the same bulletin replaces it; the same text again is ignored.
  m.NewBulletinFlag = false;
  s.Hear("KB3ABC>KITE::BLN1     :Field day Sunday instead{4");
  EXPECT_EQ(m.BulletinCount, 3);
  EXPECT_EQ(m.BulletinTable[1].Trimmed(), "KB3ABC> BLN1:Field day Sunday instead");
  EXPECT_TRUE(m.NewBulletinFlag);
  m.NewBulletinFlag = false;
  s.Hear("KB3ABC>KITE::BLN1     :Field day Sunday instead{4");
  EXPECT_EQ(m.BulletinCount, 3);
  EXPECT_FALSE(m.NewBulletinFlag);
}

TEST(ReceiveMessage, BulletinGroupsChooseTheGroupBulletins) {
  struct Case {
    const char* groups;
    bool kept;
  } cases[] = {{"WX,NWS", true}, {"NWS", false}, {"", true}, {"W", true}};
  // An empty list lets every group in, and "W" is enough to let in the group WX.
  for (const auto& c : cases) {
    MessagingWorld s;
    s.w.settings.BulletinGroups = c.groups;
    s.Hear("KB3ABC>KITE::BLNAWX   :Storm spotters meet tonight");
    EXPECT_EQ(s.w.msg.BulletinCount, c.kept ? 1 : 0) << c.groups;
  }
}

TEST(ReceiveMessage, AFullBulletinTableLosesItsLastLine) {
  MessagingWorld s;
  // Starting at 10 keeps the calls at two digits, KB10X to KB49X, so their sorted order is also
  // the order of i.
  for (int i = 0; i < station::MsgCapacity; ++i)
    s.Hear("KB" + std::to_string(10 + i) + "X>KITE::BLN1     :bulletin " + std::to_string(i));
  ASSERT_EQ(s.w.msg.BulletinCount, station::MsgCapacity);
  // Sorts before all the others and moves them down one slot: KB49X with bulletin 39 falls off the
  // end and KB48X takes slot 40.
  s.Hear("AA1A>KITE::BLN1     :sorts first");
  EXPECT_EQ(s.w.msg.BulletinCount, station::MsgCapacity);
  EXPECT_EQ(s.w.msg.BulletinTable[1].Trimmed(), "AA1A> BLN1  :sorts first");
  EXPECT_EQ(s.w.msg.BulletinTable[40].Trimmed(), "KB48X> BLN1 :bulletin 38");
}

// A command needs a sender on the list, a message number and nothing after its value. The list is
// compared without regard to capitals or the blank after a comma. SET 3 followed by OFF 1 takes
// the bit of value 1 out of 3 and leaves 2.
TEST(ReceiveMessage, RemoteSwitchingOnlyForTheNamedSenders) {
  struct Case {
    const char* name;
    const char* callers;
    std::vector<std::string> texts;
    int port;
    std::string last_ack;
  } cases[] = {
      {"NobodyNamed", "", {"SET 3{12"}, 0, ":KB3ABC   :ack12"},
      {"AnotherNamed", "W1AW", {"SET 3{12"}, 0, ":KB3ABC   :ack12"},
      {"SetBits", "W1AW, KB3ABC", {"SET 3{12"}, 3, ":KB3ABC   :ack12"},
      {"SetThenOff", "KB3ABC", {"SET 3{12", "OFF 1{13"}, 2, ":KB3ABC   :ack13"},
      {"ReadAnswersTheValue", "kb3abc", {"SET 5{12", "READ{13"}, 5, ":KB3ABC   :I/O = 5"},
      {"NoNumberNoSwitch", "KB3ABC", {"SET 3"}, 0, ""},
      {"LongTextNoSwitch", "KB3ABC", {"SET 3 please{12"}, 0, ":KB3ABC   :ack12"},
  };
  for (const auto& c : cases) {
    MessagingWorld s;
    s.w.settings.RemoteIoCallers = c.callers;
    for (const auto& t : c.texts) s.Hear("KB3ABC>KITE::N0CALL-5 :" + t);
    EXPECT_EQ(s.w.dev.parallel->Read(), c.port) << c.name;
    // After READ the last answer kept is the port's value, not the acknowledgement of the message.
    EXPECT_EQ(s.w.msg.LastAck, c.last_ack) << c.name;
  }
}

TEST(ReceiveMessage, AStoredMessageIsLogged) {
  MessagingWorld s;
  s.Hear("KB3ABC>KITE::N0CALL-5 :Meet at the tower{12");
  // Stops the test here when nothing was logged, since LogCount is the index of the newest line
  // read next.
  ASSERT_GE(s.w.log.LogCount, 1);
  EXPECT_EQ(s.w.log.line[s.w.log.LogCount].Trimmed(),
            "KB3ABC    " + s.w.time.LocalStamp + ":Meet at the tower");
  EXPECT_TRUE(s.w.msg.NewMsgFlag);
  EXPECT_TRUE(s.w.msg.MessageWindowStale);
}

}  // namespace
}  // namespace kite::messaging
