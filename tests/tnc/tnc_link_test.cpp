// The TNC link against the TNC simulator and real ports: initialisation, command replies, paths,
// the terminals, restore and the port questions.
#include "tnc/tnc_link.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>

#include "app/receive_step.h"
#include "platform/kite_error.h"
#include "platform/local_listener.h"
#include "platform/open_port.h"
#include "platform/pty_pair.h"
#include "receive/dispatch.h"
#include "receive/receive_line.h"
#include "station/basic.h"
#include "support/recording_keys.h"
#include "tnc/line_reader.h"
#include "tnc/send_packet.h"
#include "tnc/timed_port.h"
#include "tnc/tnc_world.h"
#include "tnc/tncsim_process.h"
#include "transmit/morse.h"
#include "ui/port_questions.h"

namespace kite::tnc {
namespace {

using kite::testing::TimedPort;
using kite::testing::TncSimProcess;
using kite::testing::TncWorld;

// The commands a run wrote to a headless port, split at the carriage returns; Ctrl-C
// characters become their own entries.
std::vector<std::string> Commands(const std::string& written) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : written) {
    if (c == 3) {
      out.push_back("^C");
    } else if (c == '\r') {
      out.push_back(cur);
      cur.clear();
    } else if (c != '\n') {
      cur += c;
    }
  }
  // Text after the last carriage return is kept as an entry of its own, so an unterminated command
  // shows up in a comparison instead of vanishing.
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// The log entries of tncsim that are commands and Ctrl-Cs.
std::vector<std::string> CommandLog(const TncSimProcess& sim) {
  // An empty command is logged as the prefix with its trailing blank and comes out as an empty
  // string, which is how the bare return of the initialisation is matched. Other entries, such as
  // TX lines, are dropped.
  std::vector<std::string> out;
  for (const auto& l : sim.LogLines()) {
    if (l == "^C")
      out.push_back("^C");
    else if (l.rfind("CMD ", 0) == 0)
      out.push_back(l.substr(4));
  }
  return out;
}

// True when what the station wrote ends with the TNC terminal's way out: command mode, then
// echo, flow and monitoring of connections off, disconnect, converse.
bool LeftTheTerminal(const std::string& written) {
  // The Ctrl-C stands in a literal of its own because a hex escape takes in every hex digit that
  // follows: joined to "Echo", the E would become part of the escape. The same split is needed
  // before FLOW and B E 30 further down.
  const std::string tail =
      "\x03"
      "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r";
  return written.size() >= tail.size() && written.substr(written.size() - tail.size()) == tail;
}

// The world owns the port; the returned pointer is for reading the notes and is valid only until
// w.dev.tnc is replaced or the world ends.
TimedPort* AttachTimed(station::World& w, const std::string& device) {
  auto port = std::make_unique<TimedPort>(w.clock(), platform::MakePort(w.clock(), device));
  TimedPort* p = port.get();
  w.dev.tnc = std::move(port);
  return p;
}

TEST(TncLink, InitialisationSequenceReachesTheTncInOrder) {
  TncSimProcess sim("init");
  ASSERT_FALSE(sim.device.empty());
  auto w = TncWorld();
  TimedPort* port = AttachTimed(*w, sim.device);
  OpenPorts(*w);
  // The simulator is a separate process, so its log lags behind the station. conv is the last
  // command of the sequence, and once it is logged the whole log can be compared.
  ASSERT_TRUE(sim.WaitFor("CMD conv"));

  std::vector<std::string> file;
  // The expected commands come from the same file the station reads, so editing that file does not
  // break the test, but emptying it does.
  ASSERT_TRUE(ReadCommandFile(*w, "INITTAPR.TNC", file));
  ASSERT_FALSE(file.empty());
  std::vector<std::string> want = {"^C", "^C", "^C"};
  want.insert(want.end(), file.begin(), file.end());
  for (const char* c : {"", "UN KITtfc VIA WIDE,WIDE", "MYCALL N0CALL", "MYA ", "conv"})
    want.push_back(c);
  EXPECT_EQ(CommandLog(sim), want);

  // Pacing on the station's clock: 1.1 s after the Ctrl-Cs, then 0.1 s per command at 9600
  // baud, with 0.4 s more after the UNPROTO command.
  const auto& wr = port->writes;
  ASSERT_EQ(wr.size(), want.size() - 2);  // the three Ctrl-Cs are one write
  EXPECT_EQ(wr[0].bytes, "\x03\x03\x03");
  EXPECT_NEAR(wr[1].at - wr[0].at, 1.1, 1e-6);
  // The wait belongs to the command before it, so each gap is judged by the previous write: the
  // one after UN is 0.1 + 0.4 = 0.5 s, the others 0.1 s. The gap after the Ctrl-Cs is checked
  // above, hence the start at 2.
  for (std::size_t i = 2; i < wr.size(); ++i) {
    double gap = wr[i].at - wr[i - 1].at;
    double expect = 0.1 + (wr[i - 1].bytes.rfind("UN ", 0) == 0 ? 0.4 : 0);
    EXPECT_NEAR(gap, expect, 1e-6) << "before " << wr[i].bytes;
  }
  // Opening the ports leaves the last transmission time 3.5 s in the past, not at the present
  // moment. That matters to whatever measures its wait from it, such as a path change.
  EXPECT_NEAR(w->Now() - w->tx.LastTxTime, 3.5, 0.01);
  EXPECT_EQ(w->tnc.UnprotoCmd, "UN KITtfc");
}

TEST(TncLink, CommandPacingFollowsBaudRateAndTncType) {
  TncSimProcess sim("pacing");
  auto w = TncWorld();
  TimedPort* port = AttachTimed(*w, sim.device);
  port->Open(9600);
  struct Case {
    float baud;
    const char* type;
    double pacing;
  } cases[] = {{1200, "0", 0.4}, {300, "0", 0.4},  {2400, "0", 0.2},
               {4800, "0", 0.1}, {9600, "0", 0.1}, {9600, "8", 0.2},
               {9600, "9", 0.2}, {1200, "9", 0.8}, {2400, "-1", 0.2}};
  for (const auto& c : cases) {
    w->settings.TncBaud = c.baud;
    w->settings.TncType = c.type;
    EXPECT_NEAR(PacedSeconds(*w, 0.05), c.pacing, 1e-9);
    // Clearing the notes makes index 0 the Ctrl-C write of this case, which the 1.1 s check below
    // relies on.
    port->writes.clear();
    InitTnc(*w, 0);
    const auto& wr = port->writes;
    ASSERT_GE(wr.size(), 5u);
    // Between MYCALL and MYA and between MYA and conv the wait is the pacing alone.
    EXPECT_NEAR(wr[wr.size() - 1].at - wr[wr.size() - 2].at, c.pacing, 1e-6)
        << c.baud << " baud, type " << c.type;
    // Waits above 0.1 s are not scaled.
    EXPECT_NEAR(wr[1].at - wr[0].at, 1.1, 1e-6);
  }
  ASSERT_TRUE(sim.WaitFor("CMD conv"));
}

TEST(TncLink, RealClockPacingAsTheTncSeesIt) {
  TncSimProcess sim("realclock");
  auto w = TncWorld(true);
  w->dev.tnc = platform::MakePort(w->clock(), sim.device);
  w->dev.tnc->Open(9600);
  // With 0 the commands of the initialisation file are left out, which is why the log holds just
  // the eight entries counted below.
  InitTnc(*w, 0);
  ASSERT_TRUE(sim.WaitFor("CMD conv"));
  auto lines = sim.LogLines();
  auto times = sim.LogTimes();
  ASSERT_EQ(lines.size(), 8u);  // 3 x ^C, "", UN, MYCALL, MYA, conv
  // Entry 2 is the last Ctrl-C and entry 3 the bare return, so this is the 1.1 s wait. The limits
  // lie a little under the nominal times, and there is no upper one, because a busy machine can
  // stretch real waits.
  EXPECT_GE(times[3] - times[2], 1.05);
  for (std::size_t i = 4; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.09);
}

TEST(TncLink, ConverseLineIsTransmittedToKITtfcWithThePath) {
  // The option makes the simulator repeat what it transmits, which the second half of the test
  // depends on.
  TncSimProcess sim("converse", {"--digi"});
  auto w = TncWorld();
  AttachTimed(*w, sim.device);
  OpenPorts(*w);
  SendPacket(*w, 2, "!4903.50N/07201.75W-Kite test   ");
  ASSERT_TRUE(sim.WaitFor("TX N0CALL>KITtfc,WIDE,WIDE:!4903.50N/07201.75W-Kite test"));
  // The simulator hears it back through the first digipeater, as a monitor line.
  std::string heard;
  // The station's clock is simulated but the simulator runs in real time, so the loop really
  // sleeps, up to 200 x 10 ms. The line is copied as soon as it is seen, since a later receive
  // step may replace RxLine.
  for (int i = 0; i < 200 && heard.empty(); ++i) {
    app::ReceiveStep(*w);
    if (w->rx.RxLine.find("WIDE*") != std::string::npos) heard = w->rx.RxLine;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(heard, "N0CALL>KITtfc,WIDE*,WIDE:!4903.50N/07201.75W-Kite test");
}

TEST(TncLink, PathChangeOnlyWhenDifferentAndNotWithinFiveSeconds) {
  TncSimProcess sim("path");
  auto w = TncWorld();
  TimedPort* port = AttachTimed(*w, sim.device);
  OpenPorts(*w);
  SendPacket(*w, 1, ">first");
  double sent_at = port->writes.back().at;

  // Same path: nothing is sent.
  std::size_t before = port->writes.size();
  // TncPath already equals the path in the settings after initialisation, so not even a Ctrl-C may
  // go out.
  ChangePath(*w);
  EXPECT_EQ(port->writes.size(), before);

  // A different path right after a transmission waits until 5 s have passed.
  w->settings.UnprotoPath = " VIA RELAY,WIDE";
  ChangePath(*w);
  ASSERT_GT(port->writes.size(), before);
  // The first write of a path change is the Ctrl-C, so its time shows when the waiting ended. The
  // assertion before it keeps the index in range.
  EXPECT_EQ(port->writes[before].bytes, "\x03");
  EXPECT_GT(port->writes[before].at - sent_at, 5.0);
  EXPECT_LT(port->writes[before].at - sent_at, 5.3);
  EXPECT_EQ(w->tnc.TncPath, " VIA RELAY,WIDE");
  SendPacket(*w, 1, ">second");
  // Waiting for the transmission first makes sure that the UN command, sent earlier, is in the log
  // before it is counted. A count of 1 shows that sending a packet does not set the path again.
  ASSERT_TRUE(sim.WaitFor("TX N0CALL>KITtfc,RELAY,WIDE:>second"));
  auto log = CommandLog(sim);
  EXPECT_EQ(std::count(log.begin(), log.end(), "UN KITtfc VIA RELAY,WIDE"), 1);

  // Long after the last transmission the change goes out at once.
  w->clock().Sleep(30);
  w->settings.UnprotoPath = "";
  double asked = w->clock().Elapsed();
  before = port->writes.size();
  ChangePath(*w);
  ASSERT_GT(port->writes.size(), before);
  EXPECT_LT(port->writes[before].at - asked, 0.01);
  // An empty path leaves no blank behind the destination.
  EXPECT_EQ(port->writes[before + 1].bytes, "UN KITtfc\r");
}

TEST(TncLink, ReadPathTakesThePathFromTheTncReply) {
  TncSimProcess sim("readpath");
  auto w = TncWorld(true);
  w->dev.tnc = platform::MakePort(w->clock(), sim.device);
  w->dev.tnc->Open(9600);
  // InitTnc sends the path held in TncPath, so setting it first decides what the simulator will
  // later report.
  w->tnc.TncPath = " VIA RELAY,WIDE2-2";
  InitTnc(*w, 0);
  // A wrong value beforehand proves that the path read below came from the reply and was not
  // simply left in place.
  w->settings.UnprotoPath = "stale";
  // ReadPath needs the TNC in command mode, and the pause gives it time to get there.
  ToCommandMode(*w);
  Pause(*w, 0.1);
  ReadPath(*w);
  EXPECT_EQ(w->settings.UnprotoPath, " VIA RELAY,WIDE2-2");
  SendCommand(*w, "conv");
}

// The position p is that of the blank before VIA, counted from 1, and is accepted from 12 to 20.
// In "UNPROTO KIT VIA WIDE" the destination ends at 11, so p is 12 and the path is everything from
// there on. Case does not matter to the search, and the path keeps the case of the reply.
TEST(TncLink, PathOfReplyPositions) {
  struct Case {
    const char* reply;
    const char* path;
  } cases[] = {
      {"UNPROTO KITtfc VIA WIDE,WIDE", " VIA WIDE,WIDE"},
      {"unproto KITtfc via wide", " via wide"},
      {"UNPROTO KI VIA WIDE", ""},                    // VIA at 12: p = 11
      {"UNPROTO KIT VIA WIDE", " VIA WIDE"},          // VIA at 13: p = 12
      {"UNPROTO KITtfc-15 VIA1 WIDE", " VIA1 WIDE"},  // VIA at 19
      {"UNPROTO ABCDEFGHIJK VIA WIDE", " VIA WIDE"},  // VIA at 21: p = 20
      {"UNPROTO ABCDEFGHIJKL VIA WIDE", ""},          // VIA at 22: p = 21
      {"UNPROTO KITtfc", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PathOfReply(c.reply), c.path) << c.reply;
}

TEST(TncLink, ProbeCommandMode) {
  {
    TncSimProcess sim("probe");
    auto w = TncWorld();
    w->dev.tnc = platform::MakePort(w->clock(), sim.device);
    w->dev.tnc->Open(9600);
    EXPECT_TRUE(ProbeCommandMode(*w));
    EXPECT_EQ(w->screen().RowText(1).find("TNC not responding"), std::string::npos);
  }
  {
    // A line with nobody answering: the warning, and no wait beyond the reply time-outs.
    kite::testing::PtyPair silent;
    // The world is declared after the pty pair and so is destroyed first, closing the port while
    // the other end still exists.
    auto w = TncWorld();
    w->dev.tnc = platform::MakePort(w->clock(), silent.slave);
    w->dev.tnc->Open(9600);
    double start = w->clock().Elapsed();
    EXPECT_FALSE(ProbeCommandMode(*w));
    EXPECT_NE(w->screen().RowText(1).find("TNC not responding "), std::string::npos);
    // The limit allows two reply time-outs and half a second for the paced writes, all on the
    // simulated clock.
    EXPECT_LT(w->clock().Elapsed() - start, 2 * kLineTimeout + 0.5);
    EXPECT_EQ(w->screen().ColourAt(1, 61), 12);
  }
}

TEST(TncLink, InitialisationVariants) {
  struct Case {
    const char* what;
    float hf, dual;
    const char* type;
    std::vector<std::string> tail;  // what follows MYCALL
  } cases[] = {
      {"HF dual-port AEA", -1, 2, "-1", {"|0", "MAX 1", "AX25 off", "MYA ECHO/", "conv"}},
      {"HF AEA", -1, 0, "-1", {"HBAUD 300", "VHF off", "MAX 1", "AX25 off", "MYA ECHO", "conv"}},
      {"HF KAM", -1, 1, "3", {"~a", "MAX 1", "AX25 off", "MYA ECHO/", "conv"}},
      {"VHF KAM", 0, 1, "3", {"|A", "MYA ECHO/", "conv"}},
      {"VHF AEA", 0, 0, "-1", {"HBAUD 1200", "VHF on", "MYA ", "conv"}},
      {"VHF PK-900", 0, 2, "-1", {"|A", "MYA ECHO/", "conv"}},
      {"VHF TAPR", 0, 0, "0", {"MYA ", "conv"}},
  };
  // HF adds MAX 1 and AX25 off. A dual-port TNC gets a port switch in place of HBAUD and VHF, and
  // its MYA ends in a slash on both bands, while on a single port MYA carries ECHO only on HF.
  for (const auto& c : cases) {
    auto w = TncWorld();
    auto* port = kite::testing::AttachNullPort(*w);
    w->settings.HfMode = c.hf;
    w->settings.DualPort = c.dual;
    w->settings.TncType = c.type;
    InitTnc(*w, 0);
    auto cmds = Commands(port->written());
    auto at = std::find(cmds.begin(), cmds.end(), "MYCALL N0CALL");
    // Stops the case here, because at + 1 below would step past the end if MYCALL were missing.
    ASSERT_NE(at, cmds.end()) << c.what;
    EXPECT_EQ(std::vector<std::string>(at + 1, cmds.end()), c.tail) << c.what;
  }
}

TEST(TncLink, DestinationsPathsAndOtherModes) {
  struct Case {
    const char* what;
    std::function<void(station::World&)> set;
    const char* unproto;
  } cases[] = {
      {"default", [](station::World&) {}, "UN KITtfc VIA WIDE,WIDE"},
      {"no path", [](station::World& w) { w.tnc.TncPath = ""; }, "UN KITtfc"},
      {"special", [](station::World& w) { w.settings.SpecialMode = -1; }, "UN SPCL VIA WIDE,WIDE"},
      {"altnet",
       [](station::World& w) {
         w.settings.SpecialMode = -1;
         w.settings.AltNetTo = "TEST";
       },
       "UN TEST VIA WIDE,WIDE"},
      {"game",
       [](station::World& w) {
         w.settings.AltNetTo = "TEST";
         w.settings.GameMode = -1;
       },
       "UN GAME VIA WIDE,WIDE"},
  };
  // The modes are stacked to show which wins: AltNetTo replaces the special destination, and
  // GameMode replaces AltNetTo. Each keeps the path.
  for (const auto& c : cases) {
    auto w = TncWorld();
    auto* port = kite::testing::AttachNullPort(*w);
    c.set(*w);
    InitTnc(*w, 0);
    auto cmds = Commands(port->written());
    ASSERT_GE(cmds.size(), 5u);
    // Entries 0 to 2 are the Ctrl-Cs and 3 is the bare return, so UN is at 4.
    EXPECT_EQ(cmds[4], c.unproto) << c.what;
  }
  {
    auto w = TncWorld();
    auto* port = kite::testing::AttachNullPort(*w);
    w->settings.MeteorScatterMode = -1;
    InitTnc(*w, 0);
    auto cmds = Commands(port->written());
    EXPECT_NE(std::find(cmds.begin(), cmds.end(), "FULL ON"), cmds.end());
  }
  {
    auto w = TncWorld();
    auto* port = kite::testing::AttachNullPort(*w);
    w->settings.ModemMode = -1;
    // Even with the file asked for, modem mode sends this one line and none of the TNC commands,
    // not even the Ctrl-Cs.
    InitTnc(*w, 1);
    EXPECT_EQ(port->written(), "ATV1\r\n");
  }
  {
    auto w = TncWorld();
    auto* port = kite::testing::AttachNullPort(*w);
    w->settings.ZipLanMode = -1;
    InitTnc(*w, 1);
    EXPECT_EQ(port->written(), "");
  }
  {
    // A missing initialisation file is reported and the fixed commands still go out.
    auto w = TncWorld();
    auto* port = kite::testing::AttachNullPort(*w);
    w->DataDir = "/nonexistent";
    InitTnc(*w, 1);
    EXPECT_EQ(w->error.LastError, errclass::kFileNotFound);
    EXPECT_EQ(w->error.CurrentFileName, "SYSTEM\\INITTAPR.TNC");
    auto cmds = Commands(port->written());
    EXPECT_EQ(cmds.back(), "conv");
  }
}

TEST(TncLink, TerminalLeavesAfterIdleTimeAndRestoresTheTnc) {
  for (float hf : {0.0f, -1.0f}) {
    auto w = TncWorld();
    auto* port = kite::testing::AttachNullPort(*w);
    w->settings.HfMode = hf;
    double start = w->clock().Elapsed();
    // No key is ever typed, so only the idle limit can end the terminal. The minutes pass on the
    // simulated clock, not in real time.
    TncTerminal(*w, "Entering CMD: mode...");
    double took = w->clock().Elapsed() - start;
    // The idle limit, plus the paced commands on the way in and out.
    double limit = hf ? 360 : 240;
    EXPECT_GE(took, limit);
    EXPECT_LT(took, limit + 2);
    const std::string& out = port->written();
    // Searching backwards from position 0 can match only at the start, so this tests what the
    // output begins with.
    EXPECT_EQ(out.rfind("\x03"
                        "FLOW on\rBK off\rEcho ON\r",
                        0),
              0u);
    EXPECT_TRUE(LeftTheTerminal(out));
    EXPECT_EQ(w->screen().RowText(1).substr(0, 21), "Entering CMD: mode...");
  }
}

TEST(TncLink, TerminalKeysAndConnectNotice) {
  auto w = TncWorld();
  auto* port = kite::testing::AttachNullPort(*w);
  auto* kb = dynamic_cast<platform::ScriptKeyboard*>(w->dev.keyboard.get());
  kb->Type("hi<Bksp><Enter><Esc>");
  TncTerminal(*w, "*** CONNECTED to N1ABC");
  const std::string& out = port->written();
  // The K is sent because the notice is a connection; on the plain command-mode entry above, the
  // idle run goes out without it.
  EXPECT_NE(out.find("Echo ON\rK\r"), std::string::npos);
  EXPECT_NE(out.find("hi\b\r\x03"), std::string::npos);
  EXPECT_EQ(w->screen().CharAt(3, 1), 29);

  auto w2 = TncWorld();
  auto* port2 = kite::testing::AttachNullPort(*w2);
  dynamic_cast<platform::ScriptKeyboard*>(w2->dev.keyboard.get())->Type("x<Alt-X>");
  TncTerminal(*w2, "Entering CMD: mode...");
  // Alt-X leaves at once: the typed x stays the last byte written, with no Ctrl-C or restoring
  // commands after it, unlike Esc.
  EXPECT_EQ(port2->written().substr(port2->written().size() - 1), "x");
}

TEST(TncLink, ConnectionNoticeSoundsQrvAndOpensTheTerminal) {
  auto w = TncWorld();
  auto* port = kite::testing::AttachNullPort(*w);
  dynamic_cast<platform::ScriptKeyboard*>(w->dev.keyboard.get())->Type("<Esc>");
  receive::ReceiveLine(*w, "*** CONNECTED to N1ABC");

  // Q (dash dash dot dash), R (dot dash dot), V (dot dot dot dash) at 800 Hz.
  const auto& notes = dynamic_cast<platform::RecordingSpeaker&>(*w->dev.speaker).notes;
  // A dash lasts three units and a dot one, so a limit of two units tells them apart. Notes of
  // other frequencies are skipped, and the letters run together without a gap: --*- then *-* then
  // ***-.
  std::string code;
  for (const auto& n : notes)
    if (n.frequency == transmit::kMorseTone)
      code += n.ticks > 2 * transmit::MorseUnit(*w) ? '-' : '*';
  EXPECT_EQ(code, "--*-*-****-");

  const std::string& out = port->written();
  EXPECT_EQ(out.rfind("\x03"
                      "FLOW on\rBK off\rEcho ON\rK\r",
                      0),
            0u)
      << "the caller gets the converse mode";
  EXPECT_TRUE(LeftTheTerminal(out));
  EXPECT_EQ(w->screen().RowText(1).substr(0, 22), "*** CONNECTED to N1ABC");

  // While the station is quiet the notice is left alone.
  auto q = TncWorld();
  auto* qport = kite::testing::AttachNullPort(*q);
  // Quiet suppresses the terminal as a whole, so the TNC does not even see a Ctrl-C.
  q->display.Quiet = -1;
  receive::ReceiveLine(*q, "*** CONNECTED to N1ABC");
  EXPECT_EQ(qport->written(), "");
}

TEST(TncLink, RestoreSendsBeaconFileAndLineFeeds) {
  auto w = TncWorld();
  auto* port = kite::testing::AttachNullPort(*w);
  RestoreTnc(*w);
  std::vector<std::string> file;
  ASSERT_TRUE(ReadCommandFile(*w, "RESTORE.TNC", file));
  std::string want =
      "\x03"
      "B E 30\r";
  for (const auto& l : file) want += l + "\r";
  // Only this last command ends in a line feed as well as a carriage return, and it comes after
  // the lines of the file.
  want += "AUTOLF ON\r\n";
  EXPECT_EQ(port->written(), want);
  // The notice may stand on any row, so all 43 are searched, but it has to begin in the first
  // column.
  bool shown = false;
  for (int r = 1; r <= 43; ++r)
    shown |= w->screen().RowText(r).find(" KITE will enable your TNC BText") == 0;
  EXPECT_TRUE(shown);

  auto aea = TncWorld();
  auto* aport = kite::testing::AttachNullPort(*aea);
  aea->settings.TncType = "-1";
  // The missing file costs only its own lines: the beacon command before it and the line feed
  // command after it still go out. This TNC type takes ALFD where the other takes AUTOLF.
  aea->DataDir = "/nonexistent";
  RestoreTnc(*aea);
  EXPECT_EQ(aport->written(),
            "\x03"
            "B E 30\rALFD ON\r\n");
  EXPECT_EQ(aea->screen().RowText(1).substr(0, 37), "File SYSTEM\\RESTORE.TNC not found!...");
}

// Ports clash when they are the same or two apart, 1 with 3 and 2 with 4, whichever of them is the
// TNC's. An auxiliary port of NONE clashes with nothing.
TEST(TncLink, PortConflicts) {
  struct Case {
    const char *tnc, *aux;
    bool conflict;
  } cases[] = {{"COM3:", "COM1:", true},  {"COM1:", "COM3:", true}, {"COM2:", "COM4:", true},
               {"COM4:", "COM2:", true},  {"COM2:", "COM2:", true}, {"COM3:", "COM2:", false},
               {"COM1:", "COM2:", false}, {"COM1:", "NONE", false}, {"COM3:", "COM4:", false}};
  for (const auto& c : cases) EXPECT_EQ(PortConflict(c.tnc, c.aux), c.conflict) << c.tnc << c.aux;
}

TEST(TncLink, PortQuestionsOfferPortOneAndStartAgainAfterAConflict) {
  auto w = TncWorld();
  // Set to something other than the offered port, so that the [1] in the question cannot have come
  // from this setting.
  w->settings.TncComPort = "COM2:";
  // Round 1: TNC on the offered port 1, a KAM; the GPS on COM3 conflicts. Round 2: TNC on
  // COM2 on HF, an AEA PK-900; the GPS on COM3 at 4800 baud.
  auto& keys = kite::testing::UseKeys(*w,
                                      "D<Enter><Enter><Enter>K<Enter>3<Enter>"
                                      "D2<Enter><Enter>HAA3<Enter>G4800<Enter>");
  ui::PortQuestions(*w);
  int p = w->display.PromptRow;
  EXPECT_EQ(station::RTrim(keys.RowAt(1, p - 2)),
            " Enter TNC COM port (1,2,3,4 or 0 for none) [1]_")
      << "port 1 is offered whatever port was set before";
  // Counts the key reads at which this question stood on the prompt row, which happens once per
  // round.
  int dual_asked = 0;
  for (std::size_t i = 0; i < keys.seen.size(); ++i)
    dual_asked += keys.RowAt(i, p).rfind(" Operating Dual-ports, or Single-port [S] ? _", 0) == 0;
  EXPECT_EQ(dual_asked, 2) << "the conflict starts the questions again";
  const auto& s = w->settings;
  EXPECT_EQ(s.TncPortOn, -1);
  // From here on the values are those of round 2; nothing of the first round's COM1 and KAM may
  // survive the restart.
  EXPECT_EQ(s.TncComPort, "COM2:");
  EXPECT_EQ(s.HfMode, -1);
  EXPECT_EQ(s.UnprotoPath, "");
  EXPECT_EQ(s.TncType, "-1");
  EXPECT_EQ(s.DualPort, 2);
  EXPECT_EQ(s.AuxComPort, "COM3:");
  EXPECT_EQ(s.GpsDevice, "-1");
  EXPECT_EQ(s.DeviceXmtRate, 180);
  EXPECT_EQ(s.AuxBaud, 4800);
}

TEST(TncLink, NetworkLoginLineFromTheTreeNeverShown) {
  namespace fs = std::filesystem;
  // The process number keeps runs at the same time apart, and the removal clears what an earlier
  // run with the same number left behind.
  fs::path dir = fs::temp_directory_path() / ("kite_login_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "SYSTEM");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before OpenPorts reads it.
  std::ofstream(dir / "SYSTEM" / "TCPLOGIN.TXT")
      << "* login for the feed\r\nuser {CALL} pass 24680 vers Kite\r\n";
  kite::testing::LocalListener server;

  auto w = TncWorld();
  w->DataDir = dir.string();
  w->settings.ZipLanMode = -1;  // a line source, not a TNC to initialise
  w->dev.tnc = platform::MakePort(w->clock(), "tcp:127.0.0.1:" + std::to_string(server.port));
  OpenPorts(*w);
  // Accepting after the station has connected works in one thread because the system completes the
  // connection for a listening socket and queues it.
  int peer = server.Accept();
  ASSERT_GE(peer, 0);
  std::string got = kite::testing::RecvFor(peer, 2, "\r\n");
  // Comparing everything received also shows that the line starting with an asterisk is not sent
  // and that {CALL} is replaced by the station's call.
  EXPECT_EQ(got, "user N0CALL pass 24680 vers Kite\r\n");
  // The login must stay out of sight on every row of the screen, and out of the stored port
  // description as well.
  for (int r = 1; r <= 43; ++r) EXPECT_EQ(w->screen().RowText(r).find("24680"), std::string::npos);
  EXPECT_EQ(w->tnc.TncOpenedOn.find("24680"), std::string::npos);
  ::close(peer);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kite::tnc
