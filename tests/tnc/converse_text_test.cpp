// Nothing another station sends reaches the TNC as a control: every answer and report that
// copies received text goes out without control bytes (but the ending carriage return), each
// replaced by a blank.
#include "tnc/converse_text.h"

#include <gtest/gtest.h>

#include "receive/receive_line.h"
#include "support/replay_run.h"
#include "support/station_world.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_world.h"

namespace kite::tnc {
namespace {

bool HasControl(const std::string& s) {
  for (char c : s)
    if (IsLineControl(static_cast<unsigned char>(c))) return true;
  return false;
}

TEST(ConverseText, BlanksEveryControlAndKeepsTheWidth) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  std::string kept = ConverseText(all);
  ASSERT_EQ(kept.size(), 256u);
  EXPECT_FALSE(HasControl(kept));
  int blanks = 0;
  for (char c : kept) blanks += c == ' ';
  // 32 below the blank, 127, 128 to 159 and 255 become blanks, besides the blank itself.
  EXPECT_EQ(blanks, 32 + 1 + 32 + 1 + 1);
  struct Case {
    const char* name;
    std::string text, sent;
  };
  const Case cases[] = {
      {"Ctrl-C in a comment", std::string("hi\x03MYCALL HACKED\r\n"), "hi MYCALL HACKED  "},
      {"an object name keeps its nine characters", ";LEAK\x01\x02OBJ*", ";LEAK  OBJ*"},
      {"Ctrl-C of a 7-bit line",
       "a\x83"
       "b",
       "a b"},
      {"escape of a 7-bit line",
       "a\x9b"
       "b",
       "a b"},
      {"delete of a 7-bit line",
       "a\xff"
       "b",
       "a b"},
      {"high bytes are text", "\xa0\xb0\xe9 text", "\xa0\xb0\xe9 text"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConverseText(c.text), c.sent) << c.name;
}

TEST(ConverseText, SendPacketOfEveryKindCleansItsText) {
  for (int kind : {1, 2, 3}) {
    auto w = kite::testing::TncWorld();
    auto* port = kite::testing::AttachNullPort(*w);
    w->settings.BothPorts = -1;
    SendPacket(*w, kind,
               std::string(">a\x03"
                           "b\x1b"
                           "c\x7f"
                           "d\x11\x13\r\n",
                           13));
    for (const auto& l : testing::WrittenLines(port->written()))
      EXPECT_FALSE(HasControl(l)) << kind;
    EXPECT_NE(port->written().find(">a b c d\r"), std::string::npos) << kind;
  }
}

// A station whose comment, status and path hold Ctrl-C and other controls is heard; then it
// asks every query that copies received text, and a relaying master passes its packets on.
TEST(ConverseText, AnswersAndRelaysOfHostileTextCarryNoControl) {
  station::World w(platform::HeadlessDevices(kite::testing::FixtureStart()));
  kite::testing::PrepareStation(w);
  w.own.MyCall = "N0CALL   ";
  w.settings.RelayKey = ",ZDIGI";
  w.map.CenterLat = 39;
  w.map.CenterLon = 77;
  w.dev.tnc->Open(9600);
  auto* port = dynamic_cast<platform::NullPort*>(w.dev.tnc.get());
  ASSERT_NE(port, nullptr);
  const std::string c3(1, '\x03');
  const std::string hostile[] = {
      "N3EVL>KITE,ZDIGI:!3901.00N/07701.00W-hi-hi" + c3 + "MYCALL HACKED",
      "N3EVL>KITE,ZDIGI:>status-hi" + c3 + "MYCALL HACKED\x01\x1b",
      "N3EVL>KITE,WIDE1-1:>again" + c3 + "\x7f" + "UN HACKED",
      "N3EVL>KITE,ZDIGI::N0CALL   :?KITEH N3EVL    {01",
      "N3EVL>KITE,ZDIGI::N0CALL   :?KITET{02",
      "N3EVL>KITE,ZDIGI::N0CALL   :?KITED{03",
      "N3EVL>KITE,ZDIGI::N0CALL   :?KITEH N3" + c3 + "       {04",
  };
  // Far enough apart that each query is answered: one querier is answered once in 30 s.
  for (const auto& line : hostile) {
    kite::receive::ReceiveLine(w, line);
    w.clock().Sleep(31);
  }
  std::vector<std::string> lines = testing::WrittenLines(port->written());
  int answers = 0;
  for (const auto& l : lines) {
    EXPECT_FALSE(HasControl(l)) << l;
    answers += l.rfind(":N3EVL    :", 0) == 0;
  }
  EXPECT_GE(answers, 3) << port->written();  // the heard counts, the path and the direct list
  EXPECT_NE(port->written().find("hi-hi MYCALL HACKED"), std::string::npos) << port->written();
  EXPECT_EQ(port->written().back(), '\r');
}

}  // namespace
}  // namespace kite::tnc

namespace kite::tnc {
namespace {

// The real program on a replay: an object whose name holds two controls and whose comment holds
// the Ctrl-C and the escape of a 7-bit line, then a query for its heard counts. The answer keeps
// the name's nine characters, and no line sent holds a control byte.
TEST(ConverseText, AnswerOnTheAirKeepsTheFieldsAndCarriesNoControl) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("converse-text");
  std::string replay =
      "~wait 5\n"
      "AB1CD>KITE:;LEAK\x01\x02OBJ*011200z4903.50N/07201.75W-note\x83"
      "MYCALL X\x9b[1m\xff\n"
      "N3QRY>KITE::KX1DEM   :?KITEH LEAK     {1\n";
  ASSERT_EQ(run.Run(replay, 20), 0);
  EXPECT_EQ(run.SentWith(";LEAK  OBJ*"), 1) << run.PortLog();
  for (const auto& l : run.Sent())
    for (char c : l) EXPECT_FALSE(IsLineControl(static_cast<unsigned char>(c))) << l;
  if (!HasFailure()) std::filesystem::remove_all(run.dir);
}

}  // namespace
}  // namespace kite::tnc
