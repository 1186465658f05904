// The outgoing queue: line layout and numbers, one pending line per addressee, retries at
// growing intervals, the release of the next line by an acknowledgement, and removal.
#include "messaging/outgoing.h"

#include <gtest/gtest.h>

#include "messaging/messaging_world.h"
#include "station/basic.h"

namespace kite::messaging {
namespace {

using testing::MessagingWorld;

TEST(Outgoing, LinesGetTheirBlanksAndNumbers) {
  struct Case {
    const char* name;
    const char* line;
    bool numbered;
    int number;
    const char* stored;
  } cases[] = {
      {"ShortLineGetsFourBlanks", "To W1AW     :", true, 12, "To W1AW     :    {12}"},
      {"LineOfTwentyGetsNone", "To W1AW     :1234567", true, 12, "To W1AW     :1234567{12}"},
      {"NinetyNineIsTheLast", "To W1AW     :see you there", true, 99,
       "To W1AW     :see you there{99}"},
      {"ReplyLineHasNoNumber", "To REPLY    :Away", false, 12, "To REPLY    :Away    "},
  };
  for (const auto& c : cases) {
    MessagingWorld s;
    s.w.msg.MsgNumber = c.number;
    AddOutgoingLine(s.w, c.line, c.numbered);
    ASSERT_EQ(s.w.msg.TxMsgCount, 1) << c.name;
    EXPECT_EQ(s.w.msg.TxMsgTable[1], c.stored) << c.name;
    // The number moves on with every line, numbered or not.
    EXPECT_EQ(s.w.msg.MsgNumber, c.number == 99 ? 10 : c.number + 1) << c.name;
    // The starting interval, with a due time already past, so the next pass can send the line at
    // once.
    EXPECT_EQ(s.w.msg.TxMsgInterval[1], 8) << c.name;
    EXPECT_LT(s.w.msg.TxMsgDue[1], s.w.Now()) << c.name;
  }
}

// Rows 1 and 3 share an addressee, so the pass sends {10} and {11} and holds {12} back although it
// is due.
TEST(Outgoing, OnePendingLinePerAddresseeAndTheNextGoesWithTheAck) {
  MessagingWorld s;
  AddOutgoingLine(s.w, "To KB3ABC   :First of two for you", true);   // {10}
  AddOutgoingLine(s.w, "To W1AW     :One for you", true);            // {11}
  AddOutgoingLine(s.w, "To KB3ABC   :Second of two for you", true);  // {12}
  s.w.clock().Sleep(1);
  TransmitPass(s.w, "");
  EXPECT_EQ(s.Sent(), (std::vector<std::string>{":KB3ABC   :First of two for you{10}",
                                                ":W1AW     :One for you{11}"}));
  EXPECT_TRUE(s.w.msg.MsgPending);
  // No pass is called after this: receiving the acknowledgement itself releases the held line.
  s.Hear("KB3ABC>KITE::N0CALL-5 :ack10}");
  EXPECT_TRUE(Acknowledged(s.w.msg.TxMsgTable[1]));
  // The mark overwrites the six characters from the colon on, here ":First", so the line keeps its
  // length, addressee and number.
  EXPECT_EQ(s.w.msg.TxMsgTable[1], "To KB3ABC   *ACK*  of two for you{10}");
  // The second line to that station goes in the same moment, its interval started again.
  EXPECT_EQ(s.Sent(), (std::vector<std::string>{":KB3ABC   :Second of two for you{12}"}));
  EXPECT_GT(s.w.msg.TxMsgInterval[3], 8);  // grown by its first sending
  // The bound works out at 16.81 seconds after one sending.
  EXPECT_LT(s.w.msg.TxMsgInterval[3], 8 * 1.85 + 2.01);
}

TEST(Outgoing, RetriesGrowWithoutALimit) {
  MessagingWorld s;
  AddOutgoingLine(s.w, "To KB3ABC   :Are you there", true);
  std::vector<float> sent;
  float start = s.w.Now();
  // At most 4000 steps of 5 seconds, about five and a half hours from 10:00, so the run ends
  // before midnight could restart the schedule.
  for (int step = 0; step < 4000 && sent.size() < 12; ++step) {
    s.w.clock().Sleep(5);
    TransmitPass(s.w, "");
    if (!s.Sent().empty()) sent.push_back(s.w.Now() - start);
  }
  ASSERT_EQ(sent.size(), 12u);
  float previous = 0;
  for (std::size_t i = 1; i < sent.size(); ++i) {
    float gap = sent[i] - sent[i - 1];
    EXPECT_GT(gap, previous) << "retry " << i;
    previous = gap;
  }
  // Far beyond the longest beacon period the path allows.
  EXPECT_GT(s.w.msg.TxMsgInterval[1], 1800);
  // With a single line queued, the next pass is due exactly when that line is.
  EXPECT_EQ(s.w.msg.NextMsgPass, s.w.msg.TxMsgDue[1]);
}

// Numbers are given when a line is added, not when it is sent: the bulletin still goes as {11}
// when the filter holds back {10}. Weather-service lines are exempt from the rule of one pending
// line per addressee.
TEST(Outgoing, WhatAPassSends) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string filter;
    bool forced;
    std::vector<std::string> sent;
  } cases[] = {
      {"TwoStationsBothGo",
       {"To KB3ABC   :hello", "To W1AW     :hello"},
       "",
       false,
       {":KB3ABC   :hello    {10}", ":W1AW     :hello    {11}"}},
      {"EveryWeatherServiceLineGoes",
       {"To NWS-WARN :tornado on the ground", "To NWS-WARN :second cell east of town"},
       "",
       false,
       {":NWS-WARN :tornado on the ground{10}", ":NWS-WARN :second cell east of town{11}"}},
      {"NeverSentAddressees",
       {"To MSG      :a note to self", "To LOG      :for the log", "To REPLY    :Away"},
       "",
       false,
       {}},
      {"BulletinsOnly",
       {"To KB3ABC   :hello", "To BLN1     :Field day Saturday"},
       "B",
       false,
       {":BLN1     :Field day Saturday{11}"}},
      {"NoBulletins",
       {"To KB3ABC   :hello", "To BLN1     :Field day Saturday"},
       "M",
       false,
       {":KB3ABC   :hello    {10}"}},
      {"ForcedSendsWhatIsNotDue", {"To KB3ABC   :hello"}, "", true, {":KB3ABC   :hello    {10}"}},
  };
  for (const auto& c : cases) {
    MessagingWorld s;
    for (const auto& l : c.lines) AddOutgoingLine(s.w, l, l.find("REPLY") == std::string::npos);
    s.w.clock().Sleep(1);
    float due = s.w.Now() + 500;
    if (c.forced) {
      // Not due for a long while: only the operator's XMT forces it, its interval unchanged.
      s.w.msg.TxMsgDue[1] = due;
      s.w.tx.ModeLetter = "X";
    }
    TransmitPass(s.w, c.filter);
    EXPECT_EQ(s.Sent(), c.sent) << c.name;
    if (c.forced) {
      EXPECT_EQ(s.w.msg.TxMsgInterval[1], 8) << c.name;
      // A forced sending is an extra one: the due time set above stays, 500 seconds ahead.
      EXPECT_EQ(s.w.msg.TxMsgDue[1], due) << c.name;
    }
  }
}

TEST(Outgoing, NothingGoesWhileTransmittingIsOff) {
  MessagingWorld s;
  s.w.settings.XmtEnable = 0;
  AddOutgoingLine(s.w, "To KB3ABC   :hello", true);
  s.w.clock().Sleep(1);
  TransmitPass(s.w, "");
  EXPECT_TRUE(s.Sent().empty());
}

TEST(Outgoing, AMessageToTheLastSenderAcknowledgesItsMessage) {
  MessagingWorld s;
  s.Hear("KB3ABC>KITE::N0CALL-5 :Are you going tonight?{27");
  // Discards whatever hearing the message sent, so the check below sees just the reply, which
  // carries its own number 10 and then the sender's 27.
  s.Sent();
  AddOutgoingLine(s.w, "To KB3ABC   :Yes, see you there", true);
  s.w.clock().Sleep(1);
  TransmitPass(s.w, "");
  EXPECT_EQ(s.Sent(), (std::vector<std::string>{":KB3ABC   :Yes, see you there{10}27"}));
}

TEST(Outgoing, OwnBulletinsAreKeptWithTheOthers) {
  MessagingWorld s;
  AddOutgoingLine(s.w, "To BLN1     :Field day Saturday", true);
  s.w.clock().Sleep(1);
  TransmitPass(s.w, "");
  // The second pass must not store the bulletin again; the count stays 1.
  TransmitPass(s.w, "");
  ASSERT_EQ(s.w.msg.BulletinCount, 1);
  EXPECT_EQ(s.w.msg.BulletinTable[1].Trimmed(), "N0CALL-5>BN1:Field day Saturday");
}

TEST(Outgoing, DeletingLines) {
  MessagingWorld s;
  AddOutgoingLine(s.w, "To KB3ABC   :one", true);
  AddOutgoingLine(s.w, "To W1AW     :two", true);
  AddOutgoingLine(s.w, "To LOG      :three", true);
  s.w.msg.TxMsgInterval[2] = 33;
  // Rows 0 and 4 lie just outside the three lines and must be ignored.
  DeleteOutgoingLine(s.w, 0);
  DeleteOutgoingLine(s.w, 4);
  EXPECT_EQ(s.w.msg.TxMsgCount, 3);
  DeleteOutgoingLine(s.w, 1);
  ASSERT_EQ(s.w.msg.TxMsgCount, 2);
  EXPECT_EQ(station::Left(s.w.msg.TxMsgTable[1], 12), "To W1AW     ");
  EXPECT_EQ(s.w.msg.TxMsgInterval[1], 33);  // the line's schedule moves with it
  // The finished lines go first: a LOG line, then an acknowledged one.
  EXPECT_TRUE(DeleteDoneLine(s.w));
  ASSERT_EQ(s.w.msg.TxMsgCount, 1);
  // The line to W1AW is still unacknowledged, so nothing is finished and the queue stays as it is.
  EXPECT_FALSE(DeleteDoneLine(s.w));
  // W1AW's line took number 11 when added and keeps it after moving to row 1, so the match does
  // not depend on the row.
  s.Hear("W1AW>KITE::N0CALL-5 :ack11}");
  EXPECT_TRUE(DeleteDoneLine(s.w));
  EXPECT_EQ(s.w.msg.TxMsgCount, 0);
}

// Due times count seconds of the day. Left at 86000, the line would wait until 23:53:20 of the new
// day; restarted from its interval, it is due at 40.
TEST(Outgoing, MidnightStartsEveryScheduleFromItsInterval) {
  MessagingWorld s;
  AddOutgoingLine(s.w, "To KB3ABC   :one", true);
  s.w.msg.TxMsgDue[1] = 86000;
  s.w.msg.TxMsgInterval[1] = 40;
  OutgoingMidnight(s.w);
  EXPECT_EQ(s.w.msg.TxMsgDue[1], 40);
}

}  // namespace
}  // namespace kite::messaging
