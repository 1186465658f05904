// Nothing another station sends reaches the TNC as a control: every answer and report that
// copies received text goes out without bytes below 32 (but the ending carriage return).
#include "tnc/converse_text.h"

#include <gtest/gtest.h>

#include "receive/receive_line.h"
#include "support/station_world.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_world.h"

namespace kite::tnc {
namespace {

// Every line written, split at the carriage returns that end them.
std::vector<std::string> WrittenLines(const std::string& bytes) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : bytes) {
    if (c == '\r') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

bool HasControl(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

TEST(ConverseText, DropsEveryControlAndDeleteKeepsTheRest) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  std::string kept = ConverseText(all);
  EXPECT_EQ(kept.size(), 256u - 33u);
  EXPECT_FALSE(HasControl(kept));
  EXPECT_EQ(ConverseText(std::string("hi\x03MYCALL HACKED\r\n", 18)), "hiMYCALL HACKED");
  EXPECT_EQ(ConverseText("\xb0\xe9 text"), "\xb0\xe9 text");  // high bytes are text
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
    for (const auto& l : WrittenLines(port->written())) EXPECT_FALSE(HasControl(l)) << kind;
    EXPECT_NE(port->written().find(">abcd\r"), std::string::npos) << kind;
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
  for (const auto& line : hostile) {
    kite::receive::ReceiveLine(w, line);
    w.clock().Sleep(1);
  }
  std::vector<std::string> lines = WrittenLines(port->written());
  int answers = 0;
  for (const auto& l : lines) {
    EXPECT_FALSE(HasControl(l)) << l;
    answers += l.rfind(":N3EVL    :", 0) == 0;
  }
  EXPECT_GE(answers, 3) << port->written();  // the heard counts, the path and the direct list
  EXPECT_NE(port->written().find("hi-hiMYCALL HACKED"), std::string::npos) << port->written();
  EXPECT_EQ(port->written().back(), '\r');
}

}  // namespace
}  // namespace kite::tnc
