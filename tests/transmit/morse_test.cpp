// Morse notices: the tones and pauses of a text at the configured speed.
#include "transmit/morse.h"

#include <gtest/gtest.h>

#include "platform/devices.h"
#include "platform/speaker.h"
#include "receive/receive_line.h"
#include "support/replay_run.h"
#include "support/station_world.h"
#include "tnc/tnc_world.h"

namespace kite::transmit {
namespace {

// The recorded notes as a text: "T1" a tone of one unit, "R3" a rest of three units.
std::string Sounded(station::World& w) {
  auto& notes = dynamic_cast<platform::RecordingSpeaker&>(*w.dev.speaker).notes;
  double u = MorseUnit(w);
  std::string out;
  for (const auto& n : notes) {
    if (!out.empty()) out += " ";
    out += (n.frequency == 0 ? "R" : "T") + std::to_string(static_cast<int>(n.ticks / u + 0.5));
    if (n.frequency != 0) {
      EXPECT_EQ(n.frequency, 800);
    }
  }
  return out;
}

TEST(Morse, TimingOfCharacters) {
  struct Case {
    const char* text;
    const char* sounded;
  } cases[] = {
      {"E", "T1 R1 R3"},
      {"e", "T1 R1 R3"},
      {"SOS", "T1 R1 T1 R1 T1 R1 R3 T3 R1 T3 R1 T3 R1 R3 T1 R1 T1 R1 T1 R1 R3"},
      {" ", "R3 R1 R3 R1 R3 R1 R3"},
      {".", "T1 R1 T3 R1 T1 R1 T3 R1 T1 R1 T3 R1 R3"},
      {"0", "T3 R1 T3 R1 T3 R1 T3 R1 T3 R1 R3"},
      {"#", ""},  // not in the table: nothing at all
  };
  for (const auto& c : cases) {
    auto w = kite::testing::TncWorld();
    MorseAlert(*w, c.text);
    EXPECT_EQ(Sounded(*w), c.sounded) << c.text;
  }
}

TEST(Morse, UnitFromSpeed) {
  auto w = kite::testing::TncWorld();
  EXPECT_NEAR(MorseUnit(*w), 0.75, 1e-9);  // 20 wpm: about 41 ms
  EXPECT_NEAR(MorseUnit(*w) / 18.2, 0.0412, 1e-4);
  MorseAlert(*w, "E");
  auto& notes = dynamic_cast<platform::RecordingSpeaker&>(*w->dev.speaker).notes;
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_NEAR(notes[0].ticks / 18.2, 0.041, 0.001);
  EXPECT_NEAR(notes[2].ticks / 18.2, 0.123, 0.001);
  w->settings.CwSpeed = 2;  // raised to 5
  EXPECT_NEAR(MorseUnit(*w), 3.0, 1e-9);
  w->settings.CwSpeed = 30;
  EXPECT_NEAR(MorseUnit(*w), 0.5, 1e-9);
}

TEST(Morse, SilentWhileQuietOrFewBeepsAndLongTextsWait) {
  for (int which = 0; which < 2; ++which) {
    auto w = kite::testing::TncWorld();
    if (which == 0) w->settings.FewBeeps = -1;
    if (which == 1) w->display.Quiet = -1;
    MorseAlert(*w, "HI HI HI");
    EXPECT_EQ(Sounded(*w), "");
    EXPECT_EQ(w->screen().RowText(1).find("Paused - Sending CW"), std::string::npos);
  }
  auto w = kite::testing::TncWorld();
  double start = w->clock().Elapsed();
  MorseAlert(*w, "QRV");  // three characters: no notice, no wait
  EXPECT_EQ(w->clock().Elapsed(), start);
  auto& notes = dynamic_cast<platform::RecordingSpeaker&>(*w->dev.speaker).notes;
  std::size_t first = notes.size();
  MorseAlert(*w, "HI HI");
  double ticks = 0;
  for (std::size_t i = first; i < notes.size(); ++i) ticks += notes[i].ticks;
  // The program waits while a longer text is sounded.
  EXPECT_NEAR(w->clock().Elapsed() - start, ticks / 18.2, 1e-6);
}

}  // namespace
}  // namespace kite::transmit

namespace kite::transmit {
namespace {

// Seconds of sound and silence the speaker was given.
double SoundSeconds(const station::World& w) {
  double ticks = 0;
  for (const auto& n : dynamic_cast<const platform::RecordingSpeaker&>(*w.dev.speaker).notes)
    ticks += n.ticks;
  return ticks / platform::kTicksPerSecond;
}

// A Morse macro in a received status is sounded without holding up the receive step, and at
// most 10 s of it.
TEST(MorseNotice, ReceivedMacroIsCappedAndDoesNotPause) {
  struct Case {
    const char* name;
    std::string word;
    double seconds;  // of sound expected, within a character
  };
  std::string sos;
  for (int i = 0; i < 20; ++i) sos += "SOS";
  const Case cases[] = {{"short macro", "CQ", 0.9}, {"long macro", sos, 10}};
  for (const auto& c : cases) {
    station::World w(platform::HeadlessDevices(testing::FixtureStart()));
    testing::PrepareStation(w);
    double before = w.clock().Elapsed();
    receive::ReceiveLine(w, "N3CW>KITE:>macro %" + c.word);
    EXPECT_DOUBLE_EQ(w.clock().Elapsed(), before) << c.name;
    double s = SoundSeconds(w);
    EXPECT_LE(s, 10.0) << c.name;
    EXPECT_GT(s, c.seconds - 1.5) << c.name;
  }
}

// The real program on a replay: a query heard right after a status with a long macro is
// answered at once.
TEST(MorseNotice, QueryAfterAMacroOnTheAirIsAnsweredAtOnce) {
  testing::ReplayRun run;
  run.dir = testing::FreshTestDir("morse-notice");
  std::string sos;
  for (int i = 0; i < 20; ++i) sos += "SOS";
  ASSERT_EQ(run.Run("~wait 5\n"
                    "N3CW>KITE:>macro %" +
                        sos +
                        "\n"
                        "N3QRY>KITE::KX1DEM   :?KITED{1\n",
                    40),
            0);
  std::string log = run.PortLog();
  auto at = log.find(":Dir= ");
  ASSERT_NE(at, std::string::npos) << log;
  std::string stamp = log.substr(log.rfind('\n', at) + 1, 8);
  EXPECT_EQ(stamp, "12:00:05") << log;
  std::filesystem::remove_all(run.dir);
}

}  // namespace
}  // namespace kite::transmit
