// The status beacon's refresh of the TNC's own beacon text, on a real pty with a TNC that goes
// on printing what it hears while the refresh talks to it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/open_port.h"
#include "platform/pty_pair.h"
#include "station/time_stamps.h"
#include "tnc/command_reply.h"
#include "tnc/line_reader.h"
#include "tnc/tnc_world.h"
#include "transmit/beacons.h"

namespace kite::transmit {
namespace {

const std::string kHeard = "KX2ABC>KITE,WIDE*:=3900.00N/07700.00W-Heard meanwhile";

// A TNC on the far side of the pty: "cmd:" after a Ctrl-C and after each command; the reply to
// MYCALL comes after a packet it hears. It stops when the status line comes in converse mode.
struct ChattyTnc {
  testing::PtyPair pty;
  std::string got;
  std::atomic<bool> done{false};
  std::thread thread;
  void Start() {
    thread = std::thread([this] {
      auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      std::string line;
      while (!done && std::chrono::steady_clock::now() < end) {
        std::string bytes = pty.Receive(0.02);
        for (char c : bytes) {
          got += c;
          if (c == 3) {
            pty.Send("\r\ncmd:");
          } else if (c == '\r') {
            if (line.rfind("MYCALL", 0) == 0)
              pty.Send("\r\n" + kHeard + "\r\ncmd:");
            else if (line == "conv")
              pty.Send("\r\n");
            else if (line.rfind(">", 0) == 0)
              done = true;
            else
              pty.Send("\r\ncmd:");
            line.clear();
          } else {
            line += c;
          }
        }
      }
    });
  }
  ~ChattyTnc() {
    done = true;
    if (thread.joinable()) thread.join();
  }
};

TEST(StatusBeacon, APacketHeardDuringTheBeaconTextIsKeptForTheReceiveStep) {
  ChattyTnc tnc;
  auto w = testing::TncWorld();
  w->dev.tnc = platform::MakePort(w->clock(), tnc.pty.slave);
  w->dev.tnc->Open(9600);
  w->stations.record[0] = "KX1DEM    @010000z3858.80N/07628.80W-Home";
  w->status.line[0] = "KX1DEM    011200 >011700zOn the air";
  station::RebuildTimeStamps(*w);
  w->tx.NextStatusTime = w->Now() - 1;
  tnc.Start();
  StatusBeacon(*w);
  tnc.done = true;
  tnc.thread.join();
  EXPECT_NE(tnc.got.find("BT !3858.80N/07628.80W-KITE QRT @"), std::string::npos) << tnc.got;
  EXPECT_NE(tnc.got.find(">011700zOn the air\r"), std::string::npos) << tnc.got;
  // What the TNC heard meanwhile is still there for the receive step.
  bool kept = false;
  for (int i = 0; i < 8 && !kept; ++i) kept = tnc::ReadLine(*w, 0.5) == kHeard;
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace kite::transmit
