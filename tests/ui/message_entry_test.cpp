// The message command as the operator types it: the default addressees, the route letters, the
// copy of an earlier line, an empty text, the full buffer, and the erase command.
#include "ui/message_entry.h"

#include <gtest/gtest.h>

#include "messaging/messaging_world.h"
#include "messaging/outgoing.h"
#include "station/basic.h"
#include "support/recording_keys.h"

namespace kite::ui {
namespace {

using testing::MessagingWorld;

// Runs scripted keys through EnterMessage and EraseOutgoing and checks what they leave in the
// outgoing table. An Entry case seeds the message tables, the mode letter and the hook; the
// command then runs, and the count and the newest line are compared. Tables are filled by raising
// the count first, so lines start at index 1 and the count is also the index of the newest line.
// The world must be filled and the keys installed before the command is called, because it takes
// its answers from them.
struct Entry {
  const char* name;
  std::vector<std::string> received;  // received lines held
  std::vector<std::string> outgoing;  // outgoing lines held
  const char* mode;                   // ModeLetter
  bool hooked;                        // station 1 (W1AW) hooked
  const char* keys;
  const char* last;  // the new last outgoing line, empty when none was added
};
// GoogleTest calls this overload when it prints a parameter, so a failure names the case instead
// of dumping the struct's bytes.
void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }

class MessageCommand : public ::testing::TestWithParam<Entry> {};

TEST_P(MessageCommand, QueuesTheLineItShould) {
  const Entry& e = GetParam();
  MessagingWorld s;
  auto& w = s.w;
  auto& m = w.msg;
  w.settings.XmtEnable = 0;  // the lines stay as queued
  w.stations.StationCount = 1;
  w.stations.record[1] = "W1AW      @101200z0000.00N/00000.00W/";
  if (e.hooked) w.stations.HookedStation = 1;
  w.tx.ModeLetter = e.mode;
  for (const auto& r : e.received) m.RxMsgTable[++m.RxMsgCount] = r;
  for (const auto& o : e.outgoing) m.TxMsgTable[++m.TxMsgCount] = o;
  int before = m.TxMsgCount;
  testing::UseKeys(w, e.keys);
  EnterMessage(w);
  // An empty expected line stands for a dropped message, so only an unchanged count is checked.
  if (*e.last == '\0') {
    EXPECT_EQ(m.TxMsgCount, before);
  } else {
    // This assertion ends the test on failure, because the next check reads the new line only if
    // exactly one was added.
    ASSERT_EQ(m.TxMsgCount, before + 1);
    EXPECT_EQ(m.TxMsgTable[m.TxMsgCount], e.last);
  }
  // The command ends with nothing hooked, also after a dropped message and in the case that began
  // with station 1 hooked.
  EXPECT_EQ(w.stations.HookedStation, -1);
}

// A default addressee skips the addressee question, so those scripts hold only the text; the
// hooked W1AW wins over the sender KB3ABC. After S the question is asked, and Enter takes over the
// previous line's HF route and call. The stored line is a three-column route, the call padded to
// nine, a colon and the text: Hello, five characters, is padded to nine before {10}, while And
// again, already nine, is not. The new number is 10 even when a line {33} is held, and a line to
// REPLY gets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageCommand,
    ::testing::Values(Entry{"NoDefaultAsksForTheAddressee",
                            {},
                            {},
                            "",
                            false,
                            "kb3abc<enter>Hello<enter>",
                            "To KB3ABC   :Hello    {10}"},
                      Entry{"TheNewestSenderIsTheDefault",
                            {"W1AW     :first{1", "KB3ABC   :second{2"},
                            {},
                            "",
                            false,
                            "See you at six<enter>",
                            "To KB3ABC   :See you at six{10}"},
                      Entry{"AGroupLineGivesNoDefault",
                            {"CQ:KB3ABC   :Net tonight{LN"},
                            {},
                            "",
                            false,
                            "W1AW<enter>Checking in<enter>",
                            "To W1AW     :Checking in{10}"},
                      Entry{"TheHookedStationIsTheDefault",
                            {"KB3ABC   :second{2"},
                            {},
                            "",
                            true,
                            "Hello there<enter>",
                            "To W1AW     :Hello there{10}"},
                      Entry{"RouteLettersAfterASlash",
                            {},
                            {},
                            "",
                            false,
                            "W1AW/hf<enter>On twenty<enter>",
                            "HF W1AW     :On twenty{10}"},
                      Entry{"ABulletinDefaultMovesOn",
                            {"BLN1     :old bulletin"},
                            {},
                            "",
                            false,
                            "Second one<enter>",
                            "To BLN2     :Second one{10}"},
                      Entry{"TheSendMenuAsksAndOffersThePreviousLine",
                            {},
                            {"HF KB3ABC   :earlier{10}"},
                            "S",
                            false,
                            "<enter>And again<enter>",
                            "HF KB3ABC   :And again{10}"},
                      Entry{"ADigitCopiesThatLine",
                            {"KB3ABC   :second{2"},
                            {"To W1AW     :Field day at the park{33}"},
                            "",
                            false,
                            "1<enter> on Saturday<enter>",
                            "To KB3ABC   :Field day at the park on Saturday{10}"},
                      Entry{"AReplyLineHasNoNumber",
                            {},
                            {},
                            "",
                            false,
                            "REPLY<enter>Away until 6pm<enter>",
                            "To REPLY    :Away until 6pm"},
                      Entry{"AnEmptyTextDropsTheLine", {}, {}, "", false, "W1AW<enter><enter>", ""},
                      Entry{
                          "NoAddresseeDropsTheLine", {}, {}, "", false, "<enter>Hello<enter>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageCommand, AFullBufferIsSaid) {
  MessagingWorld s;
  auto& m = s.w.msg;
  // Twelve received and ten outgoing lines, 22 together, are enough for the command to refuse
  // another.
  for (int i = 0; i < 12; ++i) m.RxMsgTable[++m.RxMsgCount] = "KB3ABC   :message{1";
  for (int i = 0; i < 10; ++i)
    m.TxMsgTable[++m.TxMsgCount] = "To KB3ABC   :line{1" + std::to_string(i) + "}";
  testing::UseKeys(s.w, "<enter>");
  EnterMessage(s.w);
  EXPECT_EQ(m.TxMsgCount, 10);
  EXPECT_NE(s.w.screen().RowText(s.w.display.PromptRow).find(" *** MESSAGE buffer full!   "),
            std::string::npos);
  // An acknowledged line makes room: it goes, and the message command goes on.
  m.TxMsgTable[3] = "To KB3ABC   *ACK* {12}";
  testing::UseKeys(s.w, "One more<enter>");
  EnterMessage(s.w);
  // Still ten: the acknowledged line left, making nine, and the new line took slot 10.
  EXPECT_EQ(m.TxMsgCount, 10);
  // The 21 columns are the route (3), the call (9), the colon and One more (8), so whatever
  // follows the text, its number included, is left out of the check.
  EXPECT_EQ(station::Left(m.TxMsgTable[10], 21), "To KB3ABC   :One more");
}

TEST(MessageCommand, EnteringAMessageEndsTheAutomaticAnswer) {
  MessagingWorld s;
  auto& m = s.w.msg;
  m.TxMsgTable[++m.TxMsgCount] = "To REPLY    :Away until 6pm";
  testing::UseKeys(s.w, "W1AW<enter>Back early<enter>");
  EnterMessage(s.w);
  // One line, not two: entering the message dropped the REPLY line, and the new one stands in slot
  // 1.
  ASSERT_EQ(m.TxMsgCount, 1);
  EXPECT_EQ(m.TxMsgTable[1], "To W1AW     :Back early{10}");
  // Sent at once.
  EXPECT_EQ(s.Sent(), std::vector<std::string>{":W1AW     :Back early{10}"});
}

TEST(MessageCommand, TheEraseCommandRemovesTheNamedLine) {
  MessagingWorld s;
  auto& m = s.w.msg;
  m.TxMsgTable[++m.TxMsgCount] = "To W1AW     :one{10}";
  m.TxMsgTable[++m.TxMsgCount] = "To KB3ABC   :two{11}";
  testing::UseKeys(s.w, "1<enter>");
  EraseOutgoing(s.w);
  ASSERT_EQ(m.TxMsgCount, 1);
  // The second line moves down into slot 1 and keeps its number 11, so an erase leaves no gap in
  // the table.
  EXPECT_EQ(m.TxMsgTable[1], "To KB3ABC   :two{11}");
}

}  // namespace
}  // namespace kite::ui
