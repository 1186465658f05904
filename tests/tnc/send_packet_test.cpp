// Sending packets to the TNC: prefixes, both ports, spacing and path warnings.
#include "tnc/send_packet.h"

#include <gtest/gtest.h>

#include "platform/devices.h"
#include "tnc/tnc_link.h"
#include "tnc/tnc_world.h"

namespace kite::tnc {
namespace {

// Both settings decide the outcome, so the same path can appear with different results, and an
// empty expected string means no warning. Positions count from 1 and include the leading space,
// which puts the first name after VIA at 6. With DualPort 1 a GATE at 12, behind RELAY, passes,
// while one at 23, behind RELAY,WIDE,WIDE2, is warned about.
TEST(SendPacket, PathWarnings) {
  struct Case {
    float hf, dual;
    const char* path;
    const char* warning;
  } cases[] = {
      {0, 0, " VIA WIDE,WIDE,WIDE", " 3 WIDE's is not good amateur practice on KITE! "},
      {-1, 0, " VIA WIDE,WIDE,WIDE", " 3 WIDE's is not good amateur practice on KITE! "},
      {0, 0, " VIA RELAY,GATE,WIDE", " Please don't GATE from VHF to HF! "},
      {0, 1, " VIA RELAY,GATE,WIDE", ""},
      {0, 1, " VIA RELAY,WIDE,WIDE2,GATE,WIDE", " Please don't GATE from VHF to HF! "},
      {0, 0, " VIA GATE,WIDE", ""},  // GATE, at 6
      {-1, 0, " VIA ECHO", " ECHO is in your HF path!  PLEASE RE-CONSIDER! "},
      {-1, 0, " VIA RELAY,GATE,X", " Your HF path includes a digi. It DOUBLES QRM! "},
      {-1, 0, " VIA GATE,X", ""},
      {0, 0, " VIA WIDE,WIDE", ""},
  };
  for (const auto& c : cases) {
    auto w = kite::testing::TncWorld();
    w->settings.HfMode = c.hf;
    w->settings.DualPort = c.dual;
    EXPECT_EQ(PathWarning(*w, c.path), c.warning) << c.path;
  }
}

TEST(SendPacket, WarningIsShownSoundedAndThePacketStillGoes) {
  auto w = kite::testing::TncWorld();
  auto* port = kite::testing::AttachNullPort(*w);
  w->settings.UnprotoPath = " VIA WIDE,WIDE,WIDE";
  // The three trailing blanks must not reach the port; only the text and one carriage return are
  // written.
  SendPacket(*w, 2, ">status   ");
  EXPECT_EQ(port->written(), ">status\r");
  // RowText yields a string indexed from 0 while ColourAt counts columns from 1, so offset 16 here
  // and column 17 below are the same cell.
  EXPECT_EQ(w->screen().RowText(8).substr(16, 48),
            " 3 WIDE's is not good amateur practice on KITE! ");
  EXPECT_EQ(w->screen().ColourAt(8, 17), 12);
  auto& notes = dynamic_cast<platform::RecordingSpeaker&>(*w->dev.speaker).notes;
  int tones = 0;
  for (const auto& n : notes) tones += n.frequency == 800;
  EXPECT_EQ(tones, 6);  // "?" is dot dot dash dash dot dot
  EXPECT_EQ(w->tx.LastTxTime, w->Now());

  // Kind 1 is never warned about.
  auto w1 = kite::testing::TncWorld();
  kite::testing::AttachNullPort(*w1);
  w1->settings.UnprotoPath = " VIA WIDE,WIDE,WIDE";
  SendPacket(*w1, 1, ">status");
  EXPECT_EQ(w1->screen().RowText(8).find("WIDE"), std::string::npos);
}

// The whole byte stream is compared, so a repeat has to switch to the other port, send the packet
// again and switch back, in that order. With a header in front, the second of the two colons is
// the packet's own first character.
TEST(SendPacket, HeaderPrefixesAndDualPortRepeat) {
  struct Case {
    const char* what;
    float format, ziplan, both, hf, dual;
    int kind;
    const char* written;
  } cases[] = {
      {"plain", 0, 0, 0, 0, 0, 2, ":N1ABC    :hi{1\r"},
      {"3rdParty", 3, 0, 0, 0, 0, 2, "}N0CALL>KIT860,NOGATE::N1ABC    :hi{1\r"},
      {"3rdParty wins over ZipLan", 3, -1, 0, 0, 0, 1, "}N0CALL>KIT860,NOGATE::N1ABC    :hi{1\r"},
      {"ZipLan", 0, -1, 0, 0, 0, 1, "N0CALL>KITZIP,ZDIGI::N1ABC    :hi{1\r"},
      {"KAM VHF both ports", 0, 0, -1, 0, 1, 2, ":N1ABC    :hi{1\r~a:N1ABC    :hi{1\r|A"},
      {"KAM HF both ports", 0, 0, -1, -1, 1, 3, ":N1ABC    :hi{1\r|A:N1ABC    :hi{1\r~a"},
      {"PK-900 VHF both ports", 0, 0, -1, 0, 2, 3, ":N1ABC    :hi{1\r|0:N1ABC    :hi{1\r|A"},
      {"kind 1 not repeated", 0, 0, -1, 0, 1, 1, ":N1ABC    :hi{1\r"},
  };
  for (const auto& c : cases) {
    auto w = kite::testing::TncWorld();
    auto* port = kite::testing::AttachNullPort(*w);
    w->settings.XmtFormat = c.format;
    w->settings.ZipLanMode = c.ziplan;
    w->settings.BothPorts = c.both;
    w->settings.HfMode = c.hf;
    w->settings.DualPort = c.dual;
    // An empty path keeps path warnings out of these cases.
    w->settings.UnprotoPath = "";
    SendPacket(*w, c.kind, ":N1ABC    :hi{1");
    EXPECT_EQ(port->written(), c.written) << c.what;
  }
}

TEST(SendPacket, XmtRateCheck) {
  auto w = kite::testing::TncWorld();
  w->clock().Sleep(20);
  // A passing check starts the interval itself: nothing is sent here, yet the check 3 s later
  // fails. The prompt then shows what is left of the 8 s, 8 - 3 = 5.
  EXPECT_TRUE(XmtRateCheck(*w));
  w->clock().Sleep(3);
  EXPECT_FALSE(XmtRateCheck(*w));
  int row = w->display.PromptRow;
  EXPECT_EQ(w->screen().RowText(row).substr(0, 44), " Transmitting too rapidly.  (Wait 5 secs)...");
  w->clock().Sleep(5.5);
  EXPECT_FALSE(XmtRateCheck(*w));  // 8 s: not more than 8
  w->clock().Sleep(1);
  // A refusal does not restart the interval. If the one before had, this check a single second
  // later would be refused too.
  EXPECT_TRUE(XmtRateCheck(*w));
}

}  // namespace
}  // namespace kite::tnc
