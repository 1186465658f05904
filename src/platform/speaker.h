#pragma once
// The speaker's real form (SDL audio, tones queued and played in the background) and what a
// headless run keeps of it: the tones as a WAV file, each at the program time it was sounded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/devices.h"

namespace kite::platform {

// PC clock ticks a second.
inline constexpr double kTicksPerSecond = 18.2;

// Appends the samples of a square-wave tone (frequency 0 or below the speaker's range: silence).
void AppendTone(std::vector<std::int16_t>& out, int rate, double frequency, double ticks);

// Writes the recorded tones as a mono 16-bit WAV file: each tone starts at the program time it
// was queued, or when the one before it has ended, whichever is later; silence between.
bool WriteWav(const std::vector<RecordingSpeaker::Note>& notes, const std::string& path,
              int rate = 22050);

// Tones played through the desktop's sound device. Nothing here waits: a tone is put on the
// device's queue and the call returns. With `keep_notes` every tone is also recorded, for a
// WAV file of the run.
class SdlSpeaker : public RecordingSpeaker {
 public:
  // Null with a message when there is no sound device.
  static std::unique_ptr<SdlSpeaker> Open(Clock& clock, bool keep_notes, std::string& error);
  ~SdlSpeaker() override;
  void Tone(double frequency, double ticks) override;
  void Rest(double ticks) override;
  // Stops the device once everything queued has sounded (an idle device costs processor time).
  // The seconds of sound still queued: the next look is due then (infinity when stopped).
  double Service();

 private:
  SdlSpeaker(Clock& clock, bool keep_notes, std::uint32_t device, int rate);
  void Queue(double frequency, double ticks);
  bool keep_notes_;
  std::uint32_t device_;
  int rate_;
  bool playing_ = false;
  std::vector<std::int16_t> buffer_;
};

}  // namespace kite::platform
