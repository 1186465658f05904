// The speakers: tones recorded in program time, played through SDL audio, or written as a WAV file.
#include "platform/speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kite::platform {

namespace {

// The PC speaker's timer sounds nothing below this frequency.
constexpr double kLowestTone = 37;
// A square wave at full scale is harsh; a quarter of it is loud enough.
constexpr std::int16_t kLevel = 8192;
// Tones queued beyond this much sound are dropped rather than piling up.
constexpr double kMaxQueuedSeconds = 10;

// The sound libraries under SDL print their own lines on stderr when a machine has no sound
// device; the station says it once in its own words, so stderr is silenced while the device is
// looked for.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

long Samples(int rate, double ticks) {
  return ticks > 0 ? std::lround(ticks / kTicksPerSecond * rate) : 0;
}

void PutLe(std::FILE* f, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xFF), f);
}

}  // namespace

void AppendTone(std::vector<std::int16_t>& out, int rate, double frequency, double ticks) {
  const long n = Samples(rate, ticks);
  const bool audible = frequency >= kLowestTone && frequency < rate / 2.0;
  out.reserve(out.size() + static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    if (!audible) {
      out.push_back(0);
      continue;
    }
    double phase = std::fmod(static_cast<double>(i) * frequency / rate, 1.0);
    out.push_back(phase < 0.5 ? kLevel : static_cast<std::int16_t>(-kLevel));
  }
}

bool WriteWav(const std::vector<RecordingSpeaker::Note>& notes, const std::string& path, int rate) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // The header is written again with the sizes once the samples are out.
  auto header = [&](std::uint32_t data_bytes) {
    std::fputs("RIFF", f);
    PutLe(f, 36 + data_bytes, 4);
    std::fputs("WAVEfmt ", f);
    PutLe(f, 16, 4);
    PutLe(f, 1, 2);  // PCM
    PutLe(f, 1, 2);  // mono
    PutLe(f, static_cast<std::uint32_t>(rate), 4);
    PutLe(f, static_cast<std::uint32_t>(rate) * 2, 4);
    PutLe(f, 2, 2);
    PutLe(f, 16, 2);
    std::fputs("data", f);
    PutLe(f, data_bytes, 4);
  };
  header(0);
  // A RIFF file holds at most 4 GiB; a run that long keeps its first 2 GiB of sound.
  const long long kMaxSamples = 0x3FFFFFFFLL;
  long long written = 0;
  std::vector<std::int16_t> chunk;
  auto flush = [&] {
    long long room = kMaxSamples - written;
    std::size_t n =
        static_cast<std::size_t>(std::min<long long>(room, static_cast<long long>(chunk.size())));
    for (std::size_t i = 0; i < n; ++i) PutLe(f, static_cast<std::uint16_t>(chunk[i]), 2);
    written += static_cast<long long>(n);
    chunk.clear();
  };
  for (const auto& note : notes) {
    long long start = std::max(written + static_cast<long long>(chunk.size()),
                               std::llround(std::max(0.0, note.at) * rate));
    // Silence up to the note, in pieces, so that a long quiet run needs no memory.
    while (written + static_cast<long long>(chunk.size()) < start && written < kMaxSamples) {
      long long gap = start - written - static_cast<long long>(chunk.size());
      chunk.insert(chunk.end(), static_cast<std::size_t>(std::min<long long>(gap, 1 << 16)), 0);
      flush();
    }
    AppendTone(chunk, rate, note.frequency, note.ticks);
    flush();
  }
  flush();
  bool ok = !std::ferror(f);
  std::fseek(f, 0, SEEK_SET);
  header(static_cast<std::uint32_t>(written * 2));
  ok = !std::ferror(f) && ok;
  return std::fclose(f) == 0 && ok;
}

std::unique_ptr<SdlSpeaker> SdlSpeaker::Open(Clock& clock, bool keep_notes, std::string& error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<SdlSpeaker>(new SdlSpeaker(clock, keep_notes, dev, have.freq));
}

SdlSpeaker::SdlSpeaker(Clock& clock, bool keep_notes, std::uint32_t device, int rate)
    : RecordingSpeaker(clock), keep_notes_(keep_notes), device_(device), rate_(rate) {}

SdlSpeaker::~SdlSpeaker() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Queue(double frequency, double ticks) {
  double queued = SDL_GetQueuedAudioSize(device_) / 2.0 / rate_;
  if (queued > kMaxQueuedSeconds) return;
  buffer_.clear();
  AppendTone(buffer_, rate_, frequency, ticks);
  if (buffer_.empty()) return;
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * 2));
  if (!playing_) {
    SDL_PauseAudioDevice(device_, 0);
    playing_ = true;
  }
}

void SdlSpeaker::Tone(double frequency, double ticks) {
  if (keep_notes_) RecordingSpeaker::Tone(frequency, ticks);
  Queue(frequency, ticks);
}

void SdlSpeaker::Rest(double ticks) {
  if (keep_notes_) RecordingSpeaker::Rest(ticks);
  Queue(0, ticks);
}

void SdlSpeaker::Service() {
  if (playing_ && SDL_GetQueuedAudioSize(device_) == 0) {
    SDL_PauseAudioDevice(device_, 1);
    playing_ = false;
  }
}

}  // namespace kite::platform
