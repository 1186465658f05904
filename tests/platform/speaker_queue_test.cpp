// The recording speaker holds what a speaker's queue would: at most a few seconds of sound not
// yet played, and only the latest tones in memory, however many arrive.
#include <gtest/gtest.h>

#include "platform/devices.h"
#include "platform/speaker.h"

namespace kite::platform {
namespace {

TEST(SpeakerQueue, TonesBeyondAFullQueueAreDroppedUntilItHasPlayed) {
  SimClock clock(LocalTime{2024, 5, 1, 12, 0, 0});
  RecordingSpeaker speaker(clock);
  // 30 seconds of one-second tones at once: the queue takes a little over 10 seconds.
  for (int i = 0; i < 30; ++i) speaker.Tone(800, kTicksPerSecond);
  EXPECT_EQ(speaker.notes.size(), 11u);
  // Once it has played, tones are taken again.
  clock.Advance(11);
  speaker.Tone(800, 1);
  EXPECT_EQ(speaker.notes.size(), 12u);
}

TEST(SpeakerQueue, OnlyTheLatestTonesAreKept) {
  SimClock clock(LocalTime{2024, 5, 1, 12, 0, 0});
  RecordingSpeaker speaker(clock);
  for (std::size_t i = 0; i < 3 * RecordingSpeaker::kKeptNotes; ++i) {
    speaker.Tone(static_cast<double>(i), 0.1);
    clock.Advance(0.01);
  }
  EXPECT_LE(speaker.notes.size(), RecordingSpeaker::kKeptNotes);
  EXPECT_EQ(speaker.notes.back().frequency, 3.0 * RecordingSpeaker::kKeptNotes - 1);
}

}  // namespace
}  // namespace kite::platform
