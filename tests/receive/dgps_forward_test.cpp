// Differential corrections heard on the air are passed to the GPS port only in their own
// six-of-eight form; nothing else a remote station sends to DGPS reaches the GPS.
#include <gtest/gtest.h>

#include <string>

#include "platform/pty_pair.h"
#include "platform/serial.h"
#include "receive/receive_line.h"
#include "support/replay_run.h"
#include "support/station_world.h"

namespace kite::receive {
namespace {

// Six-of-eight correction bytes (each 64 to 127).
const std::string kCorrection = "fAbCsU@~|Y_`]kpZ";

TEST(DgpsForward, OnlyCorrectionBytesReachTheGpsPort) {
  struct Case {
    const char* name;
    std::string info;
    bool forwarded;
  };
  const Case cases[] = {
      {"a correction", kCorrection, true},
      {"a correction with delete", kCorrection + "\x7f", true},
      {"escape sequences", "\x1b[2J\x1b[0m" + kCorrection, false},
      {"a command sentence", "$PGRMC,,,,,,,,,,,,2*75", false},
      {"a position beacon", "!3900.00N/07700.00W>DGPS station", false},
      {"a line end inside", kCorrection + "\r\n$PGRMI", false},
      {"high bytes", "f\xc1\xe2", false},
  };
  for (const auto& c : cases) {
    station::World w(platform::HeadlessDevices(testing::FixtureStart()));
    testing::PrepareStation(w);
    w.settings.DgpsForward = -1;
    w.settings.GpsDevice = "-1";
    w.dev.aux->Open(4800);
    ReceiveLine(w, "N3DG>DGPS:" + c.info);
    auto* aux = dynamic_cast<platform::NullPort*>(w.dev.aux.get());
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->written(), c.forwarded ? c.info : "") << c.name;
  }
}

// The real program, its GPS on a pty: of three packets to DGPS only the correction reaches it.
TEST(DgpsForward, OnTheAirOnlyTheCorrectionReachesTheGps) {
  testing::PtyPair gps;
  ASSERT_FALSE(gps.slave.empty());
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("dgps");
  run.settings = [](station::World& w) {
    w.settings.DgpsForward = -1;
    w.settings.GpsDevice = "-1";
    w.settings.AuxComPort = "COM2:";
  };
  run.extra = {"--aux", gps.slave};
  ASSERT_EQ(run.Run("~wait 5\n"
                    "N3DG>DGPS:\x1b[2J$PGRMC,,,,,,,,,,,,2*75\n"
                    "N3DG>DGPS:!3900.00N/07700.00W>DGPS station\n"
                    "N3DG>DGPS:" +
                        kCorrection + "\n",
                    10),
            0);
  std::string got = gps.Receive(0.5);
  EXPECT_EQ(got, kCorrection);
  if (!HasFailure()) std::filesystem::remove_all(run.dir);
}

}  // namespace
}  // namespace kite::receive
