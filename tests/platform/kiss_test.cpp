// KISS framing and AX.25 UI frames: escapes in both directions and across any cut of the
// stream, the frames that are refused and why, the monitor line of a frame, and the TNC-2
// dialogue of the KISS port.
#include "platform/kiss.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/gpsd_port.h"
#include "platform/kiss_port.h"
#include "platform/kite_error.h"
#include "platform/open_port.h"
#include "platform/serial.h"

namespace kite::platform {
namespace {

std::string Field(const std::string& call, int ssid, unsigned char flags) {
  std::string out;
  for (std::size_t i = 0; i < 6; ++i)
    out += static_cast<char>((i < call.size() ? call[i] : ' ') << 1);
  out += static_cast<char>(0x60 | (ssid << 1) | flags);
  return out;
}

TEST(Kiss, EscapesSurviveEveryCutOfTheStream) {
  const std::string data = std::string("a\xC0", 2) + "\xDB" + "\xDB\xDC" + "z";
  const std::string framed = KissEncode(data);
  EXPECT_EQ(framed, std::string("\xC0\x00", 2) + "a\xDB\xDC\xDB\xDD\xDB\xDD\xDCz\xC0");
  for (std::size_t cut = 0; cut <= framed.size(); ++cut) {
    KissDecoder d;
    std::vector<KissDecoder::Frame> frames;
    // Noise before the first frame end, and fill between frames, are no frames.
    d.Feed("junk" + framed.substr(0, cut), frames);
    d.Feed(framed.substr(cut) + "\xC0\xC0", frames);
    ASSERT_EQ(frames.size(), 1u) << "cut at " << cut;
    EXPECT_FALSE(frames[0].bad);
    EXPECT_EQ(frames[0].command, 0);
    EXPECT_EQ(frames[0].data, data);
  }
}

TEST(Kiss, BadEscapeAndOverlongFramesAreMarked) {
  KissDecoder d;
  std::vector<KissDecoder::Frame> frames;
  d.Feed(std::string("\xC0\x00x\xDBy\xC0", 6), frames);
  d.Feed(std::string("\xC0\x00", 2) + std::string(kiss::kMaxFrame + 50, 'x') + "\xC0", frames);
  d.Feed(std::string("\xC0\x00ok\xC0", 5), frames);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_TRUE(frames[0].bad);
  EXPECT_TRUE(frames[1].bad);
  EXPECT_LE(frames[1].data.size(), kiss::kMaxFrame + 1);
  EXPECT_FALSE(frames[2].bad);
  EXPECT_EQ(frames[2].data, "ok");
}

TEST(Ax25, UiFrameBytesAndTheirMonitorLine) {
  Ax25Frame f;
  ASSERT_TRUE(ParseAx25Address("kitTFC", f.dest));
  ASSERT_TRUE(ParseAx25Address("N0CALL-15", f.source));
  f.digis.resize(2);
  ASSERT_TRUE(ParseAx25Address("WIDE1-1", f.digis[0]));
  ASSERT_TRUE(ParseAx25Address("RELAY", f.digis[1]));
  f.info = ">status";
  std::string bytes = EncodeUiFrame(f);
  EXPECT_EQ(bytes, Field("KITTFC", 0, 0x80) + Field("N0CALL", 15, 0) + Field("WIDE1", 1, 0) +
                       Field("RELAY", 0, 0x01) + "\x03\xF0>status");
  Ax25Frame back;
  ASSERT_EQ(DecodeUiFrame(bytes, back), FrameFault::kNone);
  EXPECT_EQ(MonitorLine(back), "N0CALL-15>KITTFC,WIDE1-1,RELAY:>status");
  // The star stands after the last digipeater that repeated the frame, even when an earlier
  // one did not mark itself.
  back.digis[1].repeated = true;
  EXPECT_EQ(MonitorLine(back), "N0CALL-15>KITTFC,WIDE1-1,RELAY*:>status");
  // Line ends in the information never split one frame into two lines.
  back.info = "one\rW1AW>KITE:two\n";
  EXPECT_EQ(MonitorLine(back), "N0CALL-15>KITTFC,WIDE1-1,RELAY*:one W1AW>KITE:two ");
}

TEST(Ax25, AddressTextsRefused) {
  Ax25Address a;
  for (const char* bad : {"", "TOOLONG7", "N0CALL-16", "N0CALL-", "N0-CALL-1", "N0 CAL", "-3"})
    EXPECT_FALSE(ParseAx25Address(bad, a)) << bad;
  ASSERT_TRUE(ParseAx25Address("w1aw-07", a));
  EXPECT_EQ(Ax25AddressText(a), "W1AW-7");
}

struct FaultCase {
  const char* name;
  std::string bytes;
  FrameFault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class Ax25Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Ax25Faults, AreNamed) {
  Ax25Frame f;
  EXPECT_EQ(DecodeUiFrame(GetParam().bytes, f), GetParam().fault);
}

const std::string kTwo = Field("KITE", 0, 0x80) + Field("W1AW", 0, 0x01);

INSTANTIATE_TEST_SUITE_P(
    Frames, Ax25Faults,
    ::testing::Values(
        FaultCase{"UiFrame", kTwo + "\x03\xF0" + "hi", FrameFault::kNone},
        FaultCase{"UiWithPollBit", kTwo + "\x13\xF0", FrameFault::kNone},
        FaultCase{"Empty", "", FrameFault::kShort},
        FaultCase{"NoEndBit", Field("KITE", 0, 0) + Field("W1AW", 0, 0), FrameFault::kShort},
        FaultCase{"NoControl", kTwo, FrameFault::kShort},
        FaultCase{"NoProtocol", kTwo + "\x03", FrameFault::kShort},
        FaultCase{"OneAddress", Field("KITE", 0, 0x81) + "\x03\xF0", FrameFault::kAddress},
        FaultCase{"EndBitInACall", "\x97" + kTwo.substr(1) + "\x03\xF0", FrameFault::kAddress},
        FaultCase{"LowerCaseCall", Field("kite", 0, 0x80) + Field("W1AW", 0, 1) + "\x03\xF0",
                  FrameFault::kAddress},
        FaultCase{"BlankInsideCall", Field("W1 AW", 0, 0x80) + Field("W1AW", 0, 1) + "\x03\xF0",
                  FrameFault::kAddress},
        FaultCase{"BlankCall", Field("", 0, 0x80) + Field("W1AW", 0, 1) + "\x03\xF0",
                  FrameFault::kAddress},
        FaultCase{"NineDigipeaters",
                  kTwo.substr(0, 13) + std::string(1, '\x60') +
                      [] {
                        std::string s;
                        for (int i = 0; i < 9; ++i) s += Field("WIDE", 0, i == 8 ? 1 : 0);
                        return s;
                      }() +
                      "\x03\xF0",
                  FrameFault::kAddress},
        FaultCase{"InformationFrame", kTwo + std::string("\x00\xF0", 2), FrameFault::kNotUi},
        FaultCase{"Supervisory", kTwo + "\x01", FrameFault::kNotUi},
        FaultCase{"OtherProtocol", kTwo + "\x03\xCC", FrameFault::kNotText}),
    [](const auto& info) { return std::string(info.param.name); });

// The TNC-2 dialogue over a line that keeps what is written to it.
TEST(KissPort, AnswersTheCommandDialogueAndSendsConverseLines) {
  SimClock clock({2024, 1, 1, 12, 0, 0});
  auto line = std::make_unique<NullPort>("line");
  NullPort* raw = line.get();
  KissPort port(clock, std::move(line), "kiss:test");
  port.Open(9600);
  port.Write("\x03\x03\x03");
  EXPECT_EQ(port.ReadAll(), "\r\ncmd:\r\ncmd:\r\ncmd:");
  port.Write("my n0call-3\rmya ECHO\run KITtfc v wide2-2 relay\run\rmycall bad_call\r");
  EXPECT_EQ(port.ReadAll(),
            "\r\ncmd:\r\ncmd:\r\ncmd:\r\nUNPROTO KITTFC VIA WIDE2-2,RELAY\r\ncmd:"
            "\r\n?bad parameter\r\ncmd:");
  EXPECT_EQ(Ax25AddressText(port.MyCall()), "N0CALL-3");
  EXPECT_EQ(port.MyAlias(), "ECHO");
  // A bad path keeps the one set before.
  port.Write("UN KITE VIA TOO-MANY-DASHES\r");
  ASSERT_EQ(port.UnprotoVia().size(), 2u);
  EXPECT_EQ(raw->written(), "");
  port.Write("conv\r>hello\r\r");
  EXPECT_FALSE(port.CommandMode());
  Ax25Frame f;
  KissDecoder d;
  std::vector<KissDecoder::Frame> frames;
  d.Feed(raw->written(), frames);
  ASSERT_EQ(frames.size(), 1u);  // the bare carriage return sent nothing
  ASSERT_EQ(DecodeUiFrame(frames[0].data, f), FrameFault::kNone);
  EXPECT_EQ(MonitorLine(f), "N0CALL-3>KITTFC,WIDE2-2,RELAY:>hello");
  // Ctrl-C in the middle of a converse line drops that line.
  port.Write(">half\x03");
  EXPECT_TRUE(port.CommandMode());
  EXPECT_EQ(port.counts().frames_sent, 1);
}

// A TNC that is not there: the port says so once at the start and again every few seconds while
// it keeps trying, never at every look.
TEST(KissPort, TellsOfALineBeingReopenedEveryFewSeconds) {
  SimClock clock({2024, 1, 1, 12, 0, 0});
  auto net = MakePort(clock, "kiss-tcp:127.0.0.1:1");
  auto* port = dynamic_cast<KissPort*>(net.get());
  ASSERT_NE(port, nullptr);
  EXPECT_THROW(port->Open(9600), KiteError);
  EXPECT_TRUE(port->IsOpen());
  EXPECT_EQ(port->TakeNotices(), std::vector<std::string>{"KISS reconnecting.."});
  int notices = 0;
  for (int i = 0; i < 105; ++i) {
    clock.Advance(0.1);
    port->Waiting();
    notices += static_cast<int>(port->TakeNotices().size());
  }
  EXPECT_EQ(notices, 2);  // 10.5 s of trying
  EXPECT_FALSE(port->LinkUp());
}

// The port names on the command line and in the ports file.
TEST(KissPort, PortNamesOpenTheKissAndGpsdPorts) {
  SimClock clock({2024, 1, 1, 12, 0, 0});
  auto kiss = MakePort(clock, "kiss:/dev/ttyUSB0");
  ASSERT_NE(dynamic_cast<KissPort*>(kiss.get()), nullptr);
  EXPECT_EQ(kiss->Name(), "kiss:/dev/ttyUSB0");
  auto net = MakePort(clock, "kiss-tcp:127.0.0.1:8001");
  ASSERT_NE(dynamic_cast<KissPort*>(net.get()), nullptr);
  EXPECT_EQ(net->Name(), "kiss-tcp:127.0.0.1:8001");
  auto gps = MakePort(clock, "gpsd:localhost:2947");
  ASSERT_NE(dynamic_cast<GpsdPort*>(gps.get()), nullptr);
  for (const char* bad : {"kiss:", "kiss-tcp:8001", "gpsd:nohost"})
    EXPECT_THROW(MakePort(clock, bad), KiteError) << bad;

  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kite_kissports_" + std::to_string(::getpid()));
  fs::create_directories(dir / "SYSTEM");
  std::ofstream(dir / "SYSTEM" / "PORTS.TXT")
      << "COM1 kiss-tcp:127.0.0.1:8001\r\nCOM2 gpsd:127.0.0.1:2947\r\nCOM3 kiss:/dev/rfcomm0\r\n";
  EXPECT_EQ(ComPortSpec(dir.string(), "COM1:"), "kiss-tcp:127.0.0.1:8001");
  EXPECT_EQ(ComPortSpec(dir.string(), "COM2:"), "gpsd:127.0.0.1:2947");
  EXPECT_EQ(ComPortSpec(dir.string(), "COM3:"), "kiss:/dev/rfcomm0");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kite::platform
