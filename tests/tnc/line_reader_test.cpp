// Lines from the TNC port and the receive step that reads them, on a real pty.
#include "tnc/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "app/receive_step.h"
#include "platform/kite_error.h"
#include "platform/open_port.h"
#include "platform/pty_pair.h"
#include "tnc/tnc_world.h"

namespace kite::tnc {
namespace {

using app::ReceiveStep;
using kite::testing::PtyPair;

// The pty is declared before the world, so the world and its open port are destroyed first, while
// the pty still exists.
struct Line {
  PtyPair pty;
  std::unique_ptr<station::World> w = kite::testing::TncWorld();
  Line() {
    w->dev.tnc = platform::MakePort(w->clock(), pty.slave);
    w->dev.tnc->Open(9600);
  }
  // Sends bytes and gives the line a moment of real time to carry them.
  void Send(const std::string& bytes) {
    pty.Send(bytes);
    // Returns as soon as one byte is waiting, or after 100 polls of 2 ms; later bytes may still be
    // on their way, and the reader's own time-out covers them.
    for (int i = 0; i < 100 && w->dev.tnc->Waiting() < 1; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
};

// The time-out hands over the partial line and empties the buffer, so the "X" that follows is a
// line of its own and is not joined to "N0".
TEST(ReadLine, PauseMidLineDeliversWhatCameAtTheTimeOut) {
  Line l;
  l.Send("N0");
  double start = l.w->clock().Elapsed();
  EXPECT_EQ(ReadLine(*l.w, 1.0), "N0");
  EXPECT_NEAR(l.w->clock().Elapsed() - start, 1.0, 0.02);
  l.Send("X\r");
  EXPECT_EQ(ReadLine(*l.w, 1.0), "X");
  EXPECT_EQ(l.w->rx.RxBuffer, "");
}

// Leading controls are dropped only up to the first 0x02, 0x7f or printable byte: in the third
// case the 0x01 after the 0x02 stays.
TEST(ReadLine, LeadingControlCharacters) {
  struct Case {
    std::string sent, line;
  } cases[] = {
      {"\x02N0CALL>KITtfc:x\r", "\x02N0CALL>KITtfc:x"},
      {"\x01\x1bN0CALL>KITtfc:x\r", "N0CALL>KITtfc:x"},
      {"\n\n\x01\x02\x01N1\r", "\x02\x01N1"},
      {std::string("\0\0\x7fN1\r", 6), "\x7fN1"},
      {"\x01\x03\x1b\r", ""},
  };
  for (const auto& c : cases) {
    // A new pty and world for each case, so no leftover bytes reach the next one.
    Line l;
    l.Send(c.sent);
    EXPECT_EQ(ReadLine(*l.w, 1.0), c.line);
  }
}

TEST(ReadLine, FurtherLinesStayForTheNextCall) {
  Line l;
  l.Send("A1\rB2\rC3");
  EXPECT_EQ(ReadLine(*l.w, 1.0), "A1");
  EXPECT_EQ(l.w->rx.RxBuffer, "B2\rC3");
  EXPECT_EQ(ReadLine(*l.w, 1.0), "B2");
  // "C3" has no carriage return, so it comes back only when the time-out runs out.
  EXPECT_EQ(ReadLine(*l.w, 1.0), "C3");
}

TEST(ReceiveStep, LineFeedsViewBufferAndShortLines) {
  Line l;
  auto& w = *l.w;
  ReceiveStep(w);  // nothing waiting: nothing happens
  EXPECT_EQ(w.rx.PacketCount, 0);

  l.Send("N\n1>AP:x\r");
  ReceiveStep(w);
  EXPECT_EQ(w.rx.RxLine, "N1>AP:x");
  EXPECT_EQ(w.view.line[0], "N1>AP:x");
  EXPECT_EQ(w.view.ViewIndex, 1);
  EXPECT_EQ(w.rx.PacketCount, 1);
  EXPECT_EQ(w.rx.PacketLabel, "No>:");  // the dispatcher saw it: a 2-character source call

  // A 2-character line is dispatched but not kept.
  l.Send("A\nB\r");
  ReceiveStep(w);
  EXPECT_EQ(w.rx.RxLine, "AB");
  EXPECT_EQ(w.rx.PacketCount, 2);
  EXPECT_EQ(w.view.ViewIndex, 1);

  // 13 slots: the 14th stored line overwrites the first.
  std::string burst;
  // ViewIndex is the next slot to write: LINE2 to LINE13 fill slots 1 to 12, LINE14 wraps to slot
  // 0, and the index stands at 1 again.
  for (int i = 2; i <= 14; ++i) burst += "LINE" + std::to_string(i) + "\r";
  l.Send(burst);
  for (int i = 2; i <= 14; ++i) ReceiveStep(w);
  EXPECT_EQ(w.view.line[0], "LINE14");
  EXPECT_EQ(w.view.line[1], "LINE2");
  EXPECT_EQ(w.view.line[12], "LINE13");
  EXPECT_EQ(w.view.ViewIndex, 1);
  EXPECT_EQ(w.rx.PacketCount, 15);
}

TEST(ReceiveStep, BadInputNeverCrashesNorHangs) {
  Line l;
  auto& w = *l.w;
  // The fixed seed gives the same junk in each run.
  std::mt19937 rng(7);
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>(rng() & 0xFF);
  junk += std::string(300, '\0') + "\r";
  junk += std::string(10000, 'Z') + "\r";
  junk += "N1ABC>KITtfc:>after the junk\r";
  // A pty holds a limited number of unread bytes, so the sending runs beside the loop that drains
  // it.
  std::thread sender([&] { l.pty.Send(junk); });
  double start = w.clock().Elapsed();
  bool seen_long = false, seen_last = false;
  for (int i = 0; i < 400 && !seen_last; ++i) {
    ReceiveStep(w);
    seen_long |= w.rx.RxLine == std::string(10000, 'Z');
    seen_last |= w.rx.RxLine == "N1ABC>KITtfc:>after the junk";
    // A step with nothing waiting returns at once; without this pause the 400 steps could be used
    // up before the sender delivers.
    if (w.dev.tnc->Waiting() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  sender.join();
  EXPECT_TRUE(seen_long);
  EXPECT_TRUE(seen_last);
  for (const auto& v : w.view.line) EXPECT_LE(v.size(), 10000u);
  // Each step waited at most the line time-out.
  EXPECT_LT(w.clock().Elapsed() - start, 400 * (kLineTimeout + 0.05));
}

TEST(ReceiveStep, DeviceVanishingMidLine) {
  Line l;
  auto& w = *l.w;
  l.Send("N1ABC>KIT");
  l.pty.Close();
  int errors = 0;
  double start = w.clock().Elapsed();
  for (int i = 0; i < 5; ++i) {
    try {
      ReceiveStep(w);
    } catch (const KiteError& e) {
      EXPECT_EQ(e.number(), errclass::kDeviceIo);
      ++errors;
    }
  }
  // The loss may be raised once at most; the steps after it must stay quiet.
  EXPECT_LE(errors, 1);
  EXPECT_LT(w.clock().Elapsed() - start, 5 * (kLineTimeout + 0.05));
  // Whatever survived the loss is the start of that line, nothing else.
  EXPECT_EQ(std::string("N1ABC>KIT").rfind(w.rx.RxBuffer, 0), 0u);
  EXPECT_EQ(std::string("N1ABC>KIT").rfind(w.rx.RxLine, 0), 0u);
}

}  // namespace
}  // namespace kite::tnc
