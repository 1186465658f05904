// What a headless run sounded, written as a WAV file and measured back: frequencies, lengths
// and the program times the tones started at.
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/process.h"

namespace kite::platform {
namespace {

namespace fs = std::filesystem;

struct Wav {
  int rate = 0, channels = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Reads a PCM WAV file chunk by chunk; false for anything that is not one.
bool ReadWav(const std::string& path, Wav& out) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string b = ss.str();
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  if (Le(b, 4, 4) != b.size() - 8) return false;
  bool have_format = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    std::size_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) return false;
    if (id == "fmt ") {
      if (Le(b, at + 8, 2) != 1) return false;
      out.channels = static_cast<int>(Le(b, at + 10, 2));
      out.rate = static_cast<int>(Le(b, at + 12, 4));
      out.bits = static_cast<int>(Le(b, at + 22, 2));
      have_format = true;
    } else if (id == "data") {
      for (std::size_t i = 0; i + 1 < size; i += 2)
        out.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
    }
    at += 8 + size + (size & 1);
  }
  return have_format;
}

// A stretch of sound between silences, measured.
struct Sounded {
  double start, seconds, frequency;
};

std::vector<Sounded> Measure(const Wav& wav) {
  std::vector<Sounded> out;
  const auto& s = wav.samples;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == 0) {
      ++i;
      continue;
    }
    std::size_t begin = i;
    int changes = 0;
    while (i < s.size() && s[i] != 0) {
      if (i > begin && (s[i] > 0) != (s[i - 1] > 0)) ++changes;
      ++i;
    }
    double seconds = static_cast<double>(i - begin) / wav.rate;
    // Two sign changes a period.
    out.push_back({static_cast<double>(begin) / wav.rate, seconds, changes / 2.0 / seconds});
  }
  return out;
}

class SpeakerTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing::FreshTestDir("speaker"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SpeakerTest, TonesAreWrittenAtTheirProgramTimesWithTheirFrequencyAndLength) {
  SimClock clock(LocalTime{2024, 5, 1, 12, 0, 0});
  RecordingSpeaker speaker(clock);
  clock.Advance(0.5);
  // A dot at 20 words a minute, its gap, then a dash: 0.75 ticks each, the dash three.
  speaker.Tone(800, 0.75);
  speaker.Rest(0.75);
  speaker.Tone(800, 2.25);
  clock.Advance(2);
  speaker.Tone(1500, 3);
  // Queued while the one before is still sounding: it follows it without a gap.
  speaker.Tone(3000, 1);
  // Outside the speaker's range: silence of that length.
  speaker.Tone(20, 1);
  speaker.Tone(700, 18.2);
  std::string path = (dir_ / "run.wav").string();
  ASSERT_TRUE(WriteWav(speaker.notes, path));
  Wav wav;
  ASSERT_TRUE(ReadWav(path, wav));
  EXPECT_EQ(wav.rate, 22050);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bits, 16);
  const double tick = 1 / 18.2;
  struct Want {
    double start, seconds, frequency;
  } want[] = {
      {0.5, 0.75 * tick, 800},          {0.5 + 1.5 * tick, 2.25 * tick, 800}, {2.5, 3 * tick, 1500},
      {2.5 + 3 * tick, 1 * tick, 3000}, {2.5 + 5 * tick, 1.0, 700},
  };
  std::vector<Sounded> got = Measure(wav);
  // The 1500 Hz and 3000 Hz tones touch; the measure sees them as one stretch, so split it.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_NEAR(got[2].seconds, 4 * tick, 2.0 / wav.rate);
  const std::size_t split = static_cast<std::size_t>(std::lround((2.5 + 3 * tick) * wav.rate));
  Wav first = wav, second = wav;
  first.samples.assign(wav.samples.begin(), wav.samples.begin() + split);
  second.samples.assign(wav.samples.size(), 0);
  std::copy(wav.samples.begin() + split, wav.samples.end(), second.samples.begin() + split);
  std::vector<Sounded> a = Measure(first), b = Measure(second);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 2u);
  std::vector<Sounded> all = {a[0], a[1], a[2], b[0], b[1]};
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_NEAR(all[i].start, want[i].start, 2.0 / wav.rate) << "tone " << i;
    EXPECT_NEAR(all[i].seconds, want[i].seconds, 2.0 / wav.rate) << "tone " << i;
    // Whole periods only fit so well into a 41 ms dot.
    EXPECT_NEAR(all[i].frequency, want[i].frequency, want[i].frequency * 0.04) << "tone " << i;
  }
  EXPECT_NEAR(static_cast<double>(wav.samples.size()) / wav.rate, 2.5 + 5 * tick + 1.0,
              2.0 / wav.rate);
}

TEST_F(SpeakerTest, NothingSoundedIsAnEmptyWav) {
  std::string path = (dir_ / "quiet.wav").string();
  ASSERT_TRUE(WriteWav({}, path));
  Wav wav;
  ASSERT_TRUE(ReadWav(path, wav));
  EXPECT_TRUE(wav.samples.empty());
  EXPECT_FALSE(WriteWav({}, (dir_ / "no-such-dir" / "x.wav").string()));
}

TEST_F(SpeakerTest, AHeadlessRunWritesItsSoundFileWhenItEnds) {
  std::string wav_path = (dir_ / "run.wav").string();
  // The run ends by saving its backup: in a copy of the tree, never in the checkout.
  testing::CopyShippedTree(dir_ / "tree");
  pid_t pid = testing::StartProgram(
      {KITE_BINARY, "--headless", "--data", (dir_ / "tree").string(), "--clock",
       "2024-05-01T12:00:00", "--exit-after", "30", "--sound", wav_path},
      testing::EnvironmentWith({}));
  EXPECT_EQ(testing::WaitExit(pid, 60), 0);
  Wav wav;
  ASSERT_TRUE(ReadWav(wav_path, wav));
  EXPECT_EQ(wav.rate, 22050);
}

TEST_F(SpeakerTest, TheDesktopSpeakerPlaysInTheBackground) {
  // SDL's disk driver plays into a file of raw samples, at the pace of a sound card.
  std::string raw = (dir_ / "played.raw").string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  RealClock clock;
  std::string error;
  auto speaker = SdlSpeaker::Open(clock, true, error);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_TRUE(speaker) << error;
  auto t0 = std::chrono::steady_clock::now();
  speaker->Tone(800, 0.75);
  speaker->Rest(0.75);
  speaker->Tone(1500, 9.1);  // half a second
  double queued = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(queued, 0.05) << "queueing a tone must not wait for it";
  EXPECT_EQ(speaker->notes.size(), 3u);  // kept for a sound file of the run
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  speaker->Service();
  speaker.reset();
  Wav wav;
  wav.rate = 22050;
  std::string bytes = testing::ReadAll(raw);
  wav.samples.resize(bytes.size() / 2);
  std::memcpy(wav.samples.data(), bytes.data(), wav.samples.size() * 2);
  std::vector<Sounded> got = Measure(wav);
  ASSERT_EQ(got.size(), 2u);
  const double tick = 1 / 18.2;
  EXPECT_NEAR(got[0].seconds, 0.75 * tick, 2.0 / wav.rate);
  EXPECT_NEAR(got[0].frequency, 800, 800 * 0.04);
  EXPECT_NEAR(got[1].start - got[0].start, 1.5 * tick, 2.0 / wav.rate);
  EXPECT_NEAR(got[1].seconds, 0.5, 2.0 / wav.rate);
  EXPECT_NEAR(got[1].frequency, 1500, 1500 * 0.01);
}

}  // namespace
}  // namespace kite::platform
