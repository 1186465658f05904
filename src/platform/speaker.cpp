// The speakers: tones recorded in program time, played through SDL audio, or written as a WAV file.
#include "platform/speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kite::platform {

namespace {

// The PC speaker's timer sounds nothing below this frequency.
constexpr double kLowestTone = 37;
// A square wave at full scale is harsh; a quarter of it is loud enough.
constexpr std::int16_t kLevel = 8192;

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

// A WAV file written as the tones come: each tone starts at the program time it was queued,
// or when the one before it has ended, whichever is later; silence between. Nothing of the
// sound is held beyond one tone.
class WavStream {
 public:
  bool Open(const std::string& path, int rate) {
    rate_ = rate;
    f_ = std::fopen(path.c_str(), "wb");
    if (!f_) return false;
    Header(0);
    return true;
  }
  void Add(const RecordingSpeaker::Note& note) {
    if (!f_) return;
    long long start = std::max(written_, std::llround(std::max(0.0, note.at) * rate_));
    // Silence up to the note, in pieces, so that a long quiet run needs no memory.
    while (written_ < start && written_ < kMaxSamples) {
      long long gap = start - written_;
      chunk_.assign(static_cast<std::size_t>(std::min<long long>(gap, 1 << 16)), 0);
      Flush();
    }
    AppendTone(chunk_, rate_, note.frequency, note.ticks);
    Flush();
  }
  bool Close() {
    if (!f_) return false;
    bool ok = !std::ferror(f_);
    std::fseek(f_, 0, SEEK_SET);
    Header(static_cast<std::uint32_t>(written_ * 2));
    ok = !std::ferror(f_) && ok;
    ok = std::fclose(f_) == 0 && ok;
    f_ = nullptr;
    return ok;
  }
  ~WavStream() {
    if (f_) Close();
  }

 private:
  // A RIFF file holds at most 4 GiB; a run that long keeps its first 2 GiB of sound.
  static constexpr long long kMaxSamples = 0x3FFFFFFFLL;
  // The header is written again with the sizes once the samples are out.
  void Header(std::uint32_t data_bytes) {
    std::fputs("RIFF", f_);
    PutLe(f_, 36 + data_bytes, 4);
    std::fputs("WAVEfmt ", f_);
    PutLe(f_, 16, 4);
    PutLe(f_, 1, 2);  // PCM
    PutLe(f_, 1, 2);  // mono
    PutLe(f_, static_cast<std::uint32_t>(rate_), 4);
    PutLe(f_, static_cast<std::uint32_t>(rate_) * 2, 4);
    PutLe(f_, 2, 2);
    PutLe(f_, 16, 2);
    std::fputs("data", f_);
    PutLe(f_, data_bytes, 4);
  }
  void Flush() {
    long long room = kMaxSamples - written_;
    std::size_t n =
        static_cast<std::size_t>(std::min<long long>(room, static_cast<long long>(chunk_.size())));
    for (std::size_t i = 0; i < n; ++i) PutLe(f_, static_cast<std::uint16_t>(chunk_[i]), 2);
    written_ += static_cast<long long>(n);
    chunk_.clear();
  }
  std::FILE* f_ = nullptr;
  int rate_ = 22050;
  long long written_ = 0;
  std::vector<std::int16_t> chunk_;
};

bool WriteWav(const std::vector<RecordingSpeaker::Note>& notes, const std::string& path, int rate) {
  WavStream wav;
  if (!wav.Open(path, rate)) return false;
  for (const auto& note : notes) wav.Add(note);
  return wav.Close();
}

RecordingSpeaker::RecordingSpeaker(Clock& clock) : clock_(clock) {}
RecordingSpeaker::~RecordingSpeaker() = default;

void RecordingSpeaker::Keep(double frequency, double ticks) {
  double now = clock_.Elapsed();
  double start = std::max(now, busy_until_);
  if (start - now > kMaxQueuedSeconds) return;  // the queue is full: the tone is dropped
  busy_until_ = start + std::max(0.0, ticks) / kTicksPerSecond;
  Note note{now, frequency, ticks};
  if (wav_) wav_->Add(note);
  // Only the latest notes are kept in memory, however long the run.
  if (notes.size() >= kKeptNotes) notes.erase(notes.begin(), notes.begin() + kKeptNotes / 2);
  notes.push_back(note);
}

void RecordingSpeaker::Tone(double frequency, double ticks) { Keep(frequency, ticks); }
void RecordingSpeaker::Rest(double ticks) { Keep(0, ticks); }

bool RecordingSpeaker::RecordTo(const std::string& path, int rate) {
  auto wav = std::make_unique<WavStream>();
  if (!wav->Open(path, rate)) return false;
  wav_ = std::move(wav);
  return true;
}

bool RecordingSpeaker::FinishRecording() {
  if (!wav_) return false;
  bool ok = wav_->Close();
  wav_.reset();
  return ok;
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

double SdlSpeaker::Service() {
  if (!playing_) return std::numeric_limits<double>::infinity();
  const Uint32 queued = SDL_GetQueuedAudioSize(device_);
  if (queued == 0) {
    SDL_PauseAudioDevice(device_, 1);
    playing_ = false;
    return std::numeric_limits<double>::infinity();
  }
  // Mono 16-bit samples; a little past the end, so that the queue is found empty.
  return static_cast<double>(queued) / 2 / rate_ + 0.01;
}

}  // namespace kite::platform
